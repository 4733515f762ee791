/*
 * Lets two bodies slide relative to each other along an axis, with optional limits and a motor, by
 * passing calls to the library joint. Translation, joint speed and limits are converted between
 * pixels and library units on the way. The limit setters meet in setLibraryLimits, which checks
 * the pair before the library sees it.
 */
#include "modules/physics/box2d/PrismaticJoint.h"

#include "modules/physics/box2d/Body.h"
#include "modules/physics/box2d/World.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

PrismaticJoint::PrismaticJoint(Body *body1, Body *body2, float x, float y, float ax, float ay)
	: Joint(body1, body2)
{
	checkBodies(body1, body2);
	b2PrismaticJointDef def;
	// The point is scaled but the axis is not, since only its direction counts. The bodies'
	// present placement becomes translation 0.
	def.Initialize(body1->getBody(), body2->getBody(), world->scaleDown(b2Vec2(x, y)), b2Vec2(ax, ay));
	def.enableLimit = true;
	def.lowerTranslation = 0.0f;
	def.upperTranslation = 100.0f;
	createJoint(&def);
}

b2PrismaticJoint *PrismaticJoint::prismaticJoint() const
{
	return static_cast<b2PrismaticJoint *>(joint);
}

float PrismaticJoint::getJointTranslation() const
{
	return world->scaleUp(prismaticJoint()->GetJointTranslation());
}

float PrismaticJoint::getJointSpeed() const
{
	return world->scaleUp(prismaticJoint()->GetJointSpeed());
}

void PrismaticJoint::setMotorEnabled(bool enable)
{
	// A new joint's maximum motor force is 0, so the motor drives nothing until setMaxMotorForce
	// raises it.
	prismaticJoint()->EnableMotor(enable);
}

bool PrismaticJoint::isMotorEnabled() const
{
	return prismaticJoint()->IsMotorEnabled();
}

void PrismaticJoint::setMaxMotorForce(float force)
{
	prismaticJoint()->SetMaxMotorForce(force);
}

float PrismaticJoint::getMaxMotorForce() const
{
	return prismaticJoint()->GetMaxMotorForce();
}

void PrismaticJoint::setMotorSpeed(float speed)
{
	prismaticJoint()->SetMotorSpeed(speed);
}

float PrismaticJoint::getMotorSpeed() const
{
	return prismaticJoint()->GetMotorSpeed();
}

float PrismaticJoint::getMotorForce() const
{
	// The library multiplies the last step's motor impulse by the inverse step: an impulse of 0.5
	// at 60 steps a second gives 30.
	return prismaticJoint()->GetMotorForce(inverseStep());
}

void PrismaticJoint::setLimitsEnabled(bool enable)
{
	prismaticJoint()->EnableLimit(enable);
}

bool PrismaticJoint::isLimitsEnabled() const
{
	return prismaticJoint()->IsLimitEnabled();
}

void PrismaticJoint::setLibraryLimits(float lower, float upper)
{
	checkLimits(lower, upper);
	prismaticJoint()->SetLimits(lower, upper);
}

void PrismaticJoint::setUpperLimit(float upper)
{
	// The other limit is already in library units and goes back unscaled. Moving limits of 0 and
	// 100 to 150 and 200 one at a time must start here: setting the lower one first would compare
	// 150 with 100 and throw.
	setLibraryLimits(prismaticJoint()->GetLowerLimit(), world->scaleDown(upper));
}

void PrismaticJoint::setLowerLimit(float lower)
{
	setLibraryLimits(world->scaleDown(lower), prismaticJoint()->GetUpperLimit());
}

void PrismaticJoint::setLimits(float lower, float upper)
{
	setLibraryLimits(world->scaleDown(lower), world->scaleDown(upper));
}

float PrismaticJoint::getLowerLimit() const
{
	return world->scaleUp(prismaticJoint()->GetLowerLimit());
}

float PrismaticJoint::getUpperLimit() const
{
	return world->scaleUp(prismaticJoint()->GetUpperLimit());
}

int PrismaticJoint::getLimits(lua_State *L)
{
	lua_pushnumber(L, getLowerLimit());
	lua_pushnumber(L, getUpperLimit());
	return 2;
}

void PrismaticJoint::rebuild(bool collideConnected)
{
	b2PrismaticJoint *j = prismaticJoint();
	b2PrismaticJointDef def;
	// The local anchors, axis and reference angle are copied instead of calling Initialize, which
	// would make the present placement the new translation 0 and so shift the limits. Everything
	// is read before replaceJoint destroys j.
	def.bodyA = j->GetBodyA();
	def.bodyB = j->GetBodyB();
	def.localAnchorA = j->GetLocalAnchorA();
	def.localAnchorB = j->GetLocalAnchorB();
	def.localAxisA = j->GetLocalAxisA();
	def.referenceAngle = j->GetReferenceAngle();
	def.enableLimit = j->IsLimitEnabled();
	def.lowerTranslation = j->GetLowerLimit();
	def.upperTranslation = j->GetUpperLimit();
	def.enableMotor = j->IsMotorEnabled();
	def.motorSpeed = j->GetMotorSpeed();
	def.maxMotorForce = j->GetMaxMotorForce();
	def.collideConnected = collideConnected;
	replaceJoint(&def);
}

} // box2d
} // physics
} // kivo
