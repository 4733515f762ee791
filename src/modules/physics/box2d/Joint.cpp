/*
 * Holds the life cycle that the joint kinds share: a derived constructor fills a definition and
 * calls createJoint, which ties the library joint to this object and the world. A changed collide
 * flag goes through the derived rebuild() into replaceJoint, which swaps the library joint while
 * this object stays the same. The joint pointer is null before creation and after destruction, and
 * the getters that read through it do not test it, so isValid() must hold first.
 */
#include "modules/physics/box2d/Joint.h"

#include "common/Exception.h"
#include "modules/physics/box2d/Body.h"
#include "modules/physics/box2d/GearJoint.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

static Joint::Type typeOf(b2JointType type)
{
	switch (type)
	{
	case e_distanceJoint:
		return Joint::JOINT_DISTANCE;
	case e_revoluteJoint:
		return Joint::JOINT_REVOLUTE;
	case e_prismaticJoint:
		return Joint::JOINT_PRISMATIC;
	case e_mouseJoint:
		return Joint::JOINT_MOUSE;
	case e_pulleyJoint:
		return Joint::JOINT_PULLEY;
	case e_gearJoint:
		return Joint::JOINT_GEAR;
	// Library kinds without a counterpart here, such as a wheel joint.
	default:
		return Joint::JOINT_INVALID;
	}
}

Joint::Joint(Body *body1, Body *body2)
	: body1(body1)
	, body2(body2)
	, joint(nullptr)
	, world(body1->getWorld())
	, type(JOINT_INVALID)
{
	body1->retain();
	body2->retain();
}

Joint::Joint(Body *body)
	: body1(body)
	, body2(nullptr)
	, joint(nullptr)
	, world(body->getWorld())
	, type(JOINT_INVALID)
{
	body->retain();
}

Joint::~Joint()
{
	{
		WorldLock::Guard guard(world->getLock());
		if (joint != nullptr)
			destroyJoint();
	}
	// Last: this may end the bodies, and with them the world and its lock.
	body1->release();
	if (body2 != nullptr)
		body2->release();
}

void Joint::checkBodies(Body *body1, Body *body2)
{
	if (body1 == body2)
		throw Exception("A joint needs two different bodies.");
	if (body1->getWorld() != body2->getWorld())
		throw Exception("A joint needs two bodies of the same world.");
}

void Joint::checkLimits(float lower, float upper)
{
	// Negated so that NaN fails too: NaN <= 5 is false and throws, while equal limits such as 5
	// and 5 pass.
	if (!(lower <= upper))
		throw Exception("The lower limit is above the upper limit.");
}

float Joint::inverseStep() const
{
	return world->getInverseStep();
}

Joint::Type Joint::getType() const
{
	return type;
}

bool Joint::isValid() const
{
	return joint != nullptr;
}

b2Joint *Joint::getLibraryJoint() const
{
	return joint;
}

WorldLock *Joint::getLock() const
{
	return world->getLock();
}

int Joint::getAnchors(lua_State *L)
{
	b2Vec2 a = world->scaleUp(joint->GetAnchorA());
	b2Vec2 b = world->scaleUp(joint->GetAnchorB());
	lua_pushnumber(L, a.x);
	lua_pushnumber(L, a.y);
	lua_pushnumber(L, b.x);
	lua_pushnumber(L, b.y);
	return 4;
}

int Joint::getReactionForce(lua_State *L)
{
	b2Vec2 force = joint->GetReactionForce(inverseStep());
	lua_pushnumber(L, force.x);
	lua_pushnumber(L, force.y);
	return 2;
}

float Joint::getReactionTorque() const
{
	return joint->GetReactionTorque(inverseStep());
}

void Joint::setCollideConnected(bool collide)
{
	if (collide != joint->GetCollideConnected())
		rebuild(collide);
}

bool Joint::getCollideConnected() const
{
	return joint->GetCollideConnected();
}

void Joint::libraryJointDestroyed()
{
	joint = nullptr;
}

b2Joint *Joint::createJoint(b2JointDef *def)
{
	world->checkUnlocked();
	// Cast to JointLink first: with two base classes its address can differ from the Joint's, and
	// a plain integer cannot be adjusted later.
	def->userData.pointer = reinterpret_cast<uintptr_t>(static_cast<JointLink *>(this));
	b2World *libraryWorld = world->getWorld();
	b2Joint *made = libraryWorld->CreateJoint(def);
	try
	{
		world->addJoint(this);
	}
	catch (...)
	{
		// The member is still null here, so the destructor would not destroy this library joint.
		libraryWorld->DestroyJoint(made);
		throw;
	}
	joint = made;
	type = typeOf(made->GetType());
	return made;
}

void Joint::destroyJoint()
{
	world->removeJoint(this);
	world->getWorld()->DestroyJoint(joint);
	// The library calls no destruction listener for an explicit DestroyJoint, so the pointer is
	// cleared here.
	joint = nullptr;
}

void Joint::replaceJoint(b2JointDef *def)
{
	world->checkUnlocked();
	for (GearJoint *gear : gears)
		gear->checkCoupling();
	// Library gears point at this library joint, so they go before it, and only once every gear
	// has passed its check.
	for (GearJoint *gear : gears)
		gear->uncouple();
	destroyJoint();
	createJoint(def);
	for (GearJoint *gear : gears)
		gear->couple();
}

} // box2d
} // physics
} // kivo
