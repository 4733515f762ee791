#ifndef KIVO_PHYSICS_BOX2D_WORLD_H
#define KIVO_PHYSICS_BOX2D_WORLD_H

#include "common/Object.h"
#include "common/Reference.h"

#include <box2d/box2d.h>

#include <unordered_map>
#include <vector>

struct lua_State;

namespace kivo
{
namespace physics
{
namespace box2d
{

class Body;
class Contact;
class Shape;

// What a joint gives the world it lives in. The library destroys a joint by
// itself when one of its bodies or the world goes; the world then calls
// libraryJointDestroyed() on the joint that wraps it, which must forget its
// b2Joint* (and do nothing else with the world: it is being changed).
// A joint registers itself with addJoint() once its library joint exists
// (with the library joint's user data pointing at the JointLink) and
// removes itself with removeJoint() before it destroys the library joint.
class JointLink
{
public:
	virtual ~JointLink() {}
	virtual void libraryJointDestroyed() = 0;
};

// A simulated world: the library world, its ground body, the meter that
// converts the game's pixels into the library's units, the bounding box
// outside which bodies freeze, and the queues of contact notifications
// handed to Lua after each step.
//
// Lifetime: bodies (and through them shapes and joints) retain their world,
// so the library world outlives every engine object in it. Queued contacts
// belong to the world and die with it.
class World : public Object, public b2ContactListener, public b2DestructionListener
{
public:
	// A Lua function and the contacts waiting for it.
	class ContactCallback
	{
	public:
		ContactCallback();
		~ContactCallback();

		// Queues a contact for the function, when there is one; takes over
		// the contact's reference.
		void add(Contact *contact);
		// Drops every queued contact (they answer Lua with an error from now).
		void clear();
		// Forgets shape in every queued contact: it is being destroyed.
		void forget(Shape *shape);

		Reference *ref;
		std::vector<Contact *> contacts;
	};

	// The box's lower bound must lie below its upper bound on both axes and
	// meter must be positive (Exception otherwise). Lengths are in pixels.
	World(b2AABB aabb, b2Vec2 gravity, bool sleep, int meter);
	explicit World(b2AABB aabb);
	virtual ~World();

	// Steps the world by dt seconds, freezes bodies that left the box, then
	// calls the Lua callbacks of the queued contacts on L. Returns false with
	// the callback's error on top of L's stack when one raised; no contact
	// stays queued then. Throws Exception when called from a callback.
	bool update(lua_State *L, float dt);
	// 1 / dt of the last update (0 before the first): joints turn the
	// library's impulses of that step into forces with it.
	float getInverseStep() const;

	int setCallbacks(lua_State *L);
	int getCallbacks(lua_State *L);
	void setGravity(float x, float y);
	int getGravity(lua_State *L);
	void setAllowSleep(bool allow);
	bool isAllowSleep() const;
	// Every body of the library world, the ground body included.
	int getBodyCount();
	int getJointCount();
	// Throws Exception for a meter that is not positive.
	void setMeter(int meter);
	int getMeter() const;

	// Pixels to library units and back, with the current meter.
	float scaleDown(float f) const;
	void scaleDown(float &x, float &y) const;
	b2Vec2 scaleDown(const b2Vec2 &v) const;
	b2AABB scaleDown(const b2AABB &aabb) const;
	float scaleUp(float f) const;
	void scaleUp(float &x, float &y) const;
	b2Vec2 scaleUp(const b2Vec2 &v) const;
	b2AABB scaleUp(const b2AABB &aabb) const;

	// For the other physics objects.
	b2World *getWorld() const;
	// The static body every world has, at the origin, with no shapes.
	b2Body *getGroundBody() const;
	// Throws Exception while the library world is stepping, when it must
	// not be changed.
	void checkUnlocked() const;
	// A shape calls this once its library fixture is gone, so queued
	// contacts give nil for it.
	void shapeDestroyed(Shape *shape);
	// Joints: see JointLink.
	void addJoint(JointLink *joint);
	void removeJoint(JointLink *joint);

	// b2ContactListener: the notifications arrive while the world steps (or
	// while a fixture or body is destroyed); they only queue.
	void BeginContact(b2Contact *contact) override;
	void EndContact(b2Contact *contact) override;
	void PreSolve(b2Contact *contact, const b2Manifold *oldManifold) override;

	// b2DestructionListener.
	void SayGoodbye(b2Joint *joint) override;
	void SayGoodbye(b2Fixture *fixture) override;

private:
	void create(b2AABB aabb, b2Vec2 gravity, bool sleep, int meter);
	bool wantsContacts() const;
	// Queues one notification per point of the manifold on slot.
	void queuePoints(ContactCallback &slot, b2Contact *contact, const b2Manifold &manifold, const int *points, int count);
	void queueAll(ContactCallback &slot, b2Contact *contact, const b2Manifold &manifold);
	void freezeEscapedBodies();
	bool deliver(lua_State *L, ContactCallback &slot);
	void clearQueues();

	b2World *world;
	b2Body *groundBody;
	ContactCallback add, persist, remove, result;
	int meter;
	// The world box in library units.
	b2AABB box;
	// The last manifold of each touching contact, for its remove
	// notifications (2.4 empties it before it reports the end).
	std::unordered_map<b2Contact *, b2Manifold> manifolds;
	std::vector<JointLink *> joints;
	float inverseStep;
	bool delivering;
};

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_WORLD_H
