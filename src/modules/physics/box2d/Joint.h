#ifndef KIVO_PHYSICS_BOX2D_JOINT_H
#define KIVO_PHYSICS_BOX2D_JOINT_H

#include "modules/physics/Joint.h"
#include "modules/physics/box2d/World.h"

#include <box2d/box2d.h>
#include <lua.hpp>

#include <vector>

namespace kivo
{
namespace physics
{
namespace box2d
{

class Body;
class GearJoint;

// One library joint between two bodies, or between a body and its world's
// ground body (a mouse joint). The joint holds a reference on each of its
// bodies, so they stay in the world while it does. Its library joint is
// registered with the world, also after a rebuild; should the world destroy
// it all the same, this object stays a handle without a library joint and
// isValid() is false. Every member but the destructor is called with the
// world's lock held (getLock()); the destructor takes it itself.
class Joint : public physics::Joint, public JointLink
{
public:
	Joint(Body *body1, Body *body2);
	explicit Joint(Body *body);
	virtual ~Joint();

	// Known also after the library joint has gone.
	Type getType() const;
	bool isValid() const;

	int getAnchors(lua_State *L);
	int getReactionForce(lua_State *L);
	float getReactionTorque() const;

	// The library reads the flag only when two shapes start to overlap, and
	// has no setter: changing it rebuilds the joint.
	void setCollideConnected(bool collide);
	bool getCollideConnected() const;

	b2Joint *getLibraryJoint() const;
	WorldLock *getLock() const;

	// JointLink.
	void libraryJointDestroyed() override;

protected:
	// Creates the library joint from def and registers it with the world.
	b2Joint *createJoint(b2JointDef *def);
	// Unregisters and destroys the library joint.
	void destroyJoint();

	// Replaces the library joint by one made from def, which describes the
	// current one with some values changed. Gears coupled to this joint are
	// rebuilt on the new one. Throws, changing nothing, when a gear could
	// not be rebuilt.
	void replaceJoint(b2JointDef *def);

	// Rebuilds the library joint as it is, except for the collide-connected
	// flag: each kind fills its own definition and calls replaceJoint.
	virtual void rebuild(bool collideConnected) = 0;

	// Throws for a pair of bodies the library cannot join: one body twice,
	// or bodies of different worlds.
	static void checkBodies(Body *body1, Body *body2);
	// Throws when lower is above upper (or either is NaN): the library
	// aborts on such limits.
	static void checkLimits(float lower, float upper);
	// Turns the library's impulses of the world's last step into forces.
	float inverseStep() const;

	Body *body1;
	// Null for a mouse joint.
	Body *body2;
	b2Joint *joint;
	// The world of body1; the bodies hold its references.
	World *world;

private:
	friend class GearJoint;

	Type type;
	// The gears built on this joint. Each retains this joint and removes
	// itself from here when it goes.
	std::vector<GearJoint *> gears;
};

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_JOINT_H
