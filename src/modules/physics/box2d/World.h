#ifndef KIVO_PHYSICS_BOX2D_WORLD_H
#define KIVO_PHYSICS_BOX2D_WORLD_H

#include "common/Object.h"
#include "common/Reference.h"
#include "modules/physics/box2d/WorldLock.h"

#include <box2d/box2d.h>

#include <thread>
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
//
// Threads: every member is called with the world's lock held (getLock()),
// except update(), which takes it itself and lets it go while the callbacks
// run, so they can call into the world, and other threads can, in between.
class World : public Object, public b2ContactListener, public b2DestructionListener
{
public:
	// A Lua function and the contacts waiting for it.
	class ContactCallback
	{
	public:
		ContactCallback();
		~ContactCallback();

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
	// calls the Lua callbacks of the queued contacts on L, those the state of
	// L set; the others are dropped. Returns false with the callback's error
	// on top of L's stack when one raised; no contact of the step stays
	// queued then. Throws Exception when called from a callback on this
	// thread. Takes the lock itself: it must not be held by the caller.
	bool update(lua_State *L, float dt);
	// 1 / dt of the last update (0 before the first): joints turn the
	// library's impulses of that step into forces with it.
	float getInverseStep() const;

	// The four slots' functions, in the order add, persist, remove, result.
	static const int CALLBACKS = 4;
	// Fills the slots first to first + count - 1 with the given functions
	// (null empties a slot, dropping its queue); the references they held
	// come back in replaced, for the caller to delete without the lock.
	void setCallbacks(int first, int count, Reference *const *functions, Reference **replaced);
	// Pushes the function of slot onto L (which must have room for it), or
	// nil when the slot has none for L's state.
	void pushCallback(lua_State *L, int slot);
	void setGravity(float x, float y);
	b2Vec2 getGravity() const;
	void setAllowSleep(bool allow);
	bool isAllowSleep() const;
	// Every body of the library world, the ground body included.
	int getBodyCount();
	int getJointCount();
	// The solver's iterations per step, for velocities and for positions
	// (10 and 10 until set); each must be at least 1 (Exception otherwise).
	void setIterations(int velocity, int position);
	void getIterations(int &velocity, int &position) const;
	// Queries, in pixels: v holds x1, y1, x2, y2, the segment's ends or two
	// opposite corners of the box. The shapes the segment meets, or whose
	// bounding boxes (as Shape::getBoundingBox gives them) overlap the box,
	// are found under the lock, then handed without it to callback on
	// L, in the order the library reports them. rayCast calls it with the
	// shape, the point, the unit normal there and the fraction of the
	// segment, and steers by its result as the library does: -1 skips the
	// shape, 0 stops, a fraction clips the segment there (above 1: its end),
	// 1 goes on; a result that is not a number raises. A segment of no
	// length meets nothing. queryBoundingBox calls it with the shape and
	// stops when it returns false. A shape the game has let go of by the
	// time its turn comes (destroyed in an earlier call) is skipped. Returns
	// false with the error on top of L's stack when a call raised; the
	// query has ended by then. Takes the collector lock, then the world's
	// (the order finalisers take them in): the world's must not be held.
	bool rayCast(lua_State *L, Reference *callback, const float *v);
	bool queryBoundingBox(lua_State *L, Reference *callback, const float *v);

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
	WorldLock *getLock() const;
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

	// The contacts one update hands to its callbacks: those queued before
	// and during its step, and those its callbacks cause (a shape destroyed
	// in one), which are delivered in the same pass.
	struct Delivery
	{
		std::thread::id thread;
		std::vector<Contact *> contacts[CALLBACKS];
	};

private:
	void create(b2AABB aabb, b2Vec2 gravity, bool sleep, int meter);
	bool wantsContacts() const;
	// Where notifications of slot go now: the delivery this thread runs on
	// this world, or the world's queue for the next update.
	std::vector<Contact *> &queueOf(int slot);
	// Queues one notification per point of the manifold for slot.
	void queuePoints(int slot, b2Contact *contact, const b2Manifold &manifold, const int *points, int count);
	void queueAll(int slot, b2Contact *contact, const b2Manifold &manifold);
	// Freezes the moving bodies that left the box; returns how many moving
	// bodies it looked at.
	uint64_t freezeEscapedBodies();
	// Adds the step just made, which moved the given bodies, to the frame
	// counts.
	void countStep(uint64_t movingBodies) const;
	Delivery *findDelivery(std::thread::id thread) const;
	// Calls the callbacks of d's contacts on L; run in protected mode.
	static int deliver(lua_State *L);
	// What a query found and whom to hand it to.
	struct QueryCall;
	// Calls the query's callback on each shape it found; run in protected
	// mode, without the lock.
	static int deliverHits(lua_State *L);
	// Runs deliverHits.
	static bool handOver(lua_State *L, QueryCall &call);
	// The contact at index of slot, with the callback and the two shapes'
	// data pushed onto L; null when the pass over slot is over (no more
	// contacts, or no callback there for L's state).
	Contact *nextContact(lua_State *L, Delivery &d, int slot, size_t index);
	// Invalidates and releases every contact of the list, emptying it.
	static void drop(std::vector<Contact *> &contacts);

	WorldLock *lock;
	b2World *world;
	b2Body *groundBody;
	ContactCallback slots[CALLBACKS];
	// The updates delivering now, one at most per thread.
	std::vector<Delivery *> deliveries;
	int meter;
	// The world box in library units.
	b2AABB box;
	// The last manifold of each touching contact, for its remove
	// notifications (2.4 empties it before it reports the end).
	std::unordered_map<b2Contact *, b2Manifold> manifolds;
	std::vector<JointLink *> joints;
	float inverseStep;
	int velocityIterations;
	int positionIterations;
};

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_WORLD_H
