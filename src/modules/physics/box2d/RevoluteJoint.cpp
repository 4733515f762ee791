/*
 * Pins two bodies together at a point so that they can only turn about it. The anchor alone is
 * converted from pixels; angles, speeds and torques pass through unscaled. The limit setters all
 * end in setLimits, which checks the pair before the library sees it.
 */
#include "modules/physics/box2d/RevoluteJoint.h"

#include "common/Exception.h"
#include "modules/physics/box2d/Body.h"
#include "modules/physics/box2d/World.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

RevoluteJoint::RevoluteJoint(Body *body1, Body *body2, float x, float y)
	: Joint(body1, body2)
{
	checkBodies(body1, body2);
	b2RevoluteJointDef def;
	// Initialize takes the bodies' present angle to each other as the reference, so the joint
	// angle starts at 0.
	def.Initialize(body1->getBody(), body2->getBody(), world->scaleDown(b2Vec2(x, y)));
	createJoint(&def);
}

b2RevoluteJoint *RevoluteJoint::revoluteJoint() const
{
	return static_cast<b2RevoluteJoint *>(joint);
}

float RevoluteJoint::getJointAngle() const
{
	return revoluteJoint()->GetJointAngle();
}

float RevoluteJoint::getJointSpeed() const
{
	return revoluteJoint()->GetJointSpeed();
}

void RevoluteJoint::setMotorEnabled(bool enable)
{
	revoluteJoint()->EnableMotor(enable);
}

bool RevoluteJoint::isMotorEnabled() const
{
	return revoluteJoint()->IsMotorEnabled();
}

void RevoluteJoint::setMaxMotorTorque(float torque)
{
	revoluteJoint()->SetMaxMotorTorque(torque);
}

float RevoluteJoint::getMaxMotorTorque() const
{
	return revoluteJoint()->GetMaxMotorTorque();
}

void RevoluteJoint::setMotorSpeed(float speed)
{
	revoluteJoint()->SetMotorSpeed(speed);
}

float RevoluteJoint::getMotorSpeed() const
{
	return revoluteJoint()->GetMotorSpeed();
}

float RevoluteJoint::getMotorTorque() const
{
	// The library keeps the motor's impulse and multiplies it by the inverse step: 0.5 at 60 steps
	// a second is a torque of 30.
	return revoluteJoint()->GetMotorTorque(inverseStep());
}

void RevoluteJoint::setLimitsEnabled(bool enable)
{
	revoluteJoint()->EnableLimit(enable);
}

bool RevoluteJoint::isLimitsEnabled() const
{
	return revoluteJoint()->IsLimitEnabled();
}

void RevoluteJoint::setUpperLimit(float upper)
{
	// The other limit is read back so that the pair is checked together, which makes order matter:
	// going from 0..1 to 2..3, setting the lower limit first tries 2..1 and throws, while setting
	// the upper first works.
	setLimits(getLowerLimit(), upper);
}

void RevoluteJoint::setLowerLimit(float lower)
{
	setLimits(lower, getUpperLimit());
}

void RevoluteJoint::setLimits(float lower, float upper)
{
	// Comes first because the library asserts that lower is not above upper.
	checkLimits(lower, upper);
	revoluteJoint()->SetLimits(lower, upper);
}

float RevoluteJoint::getLowerLimit() const
{
	return revoluteJoint()->GetLowerLimit();
}

float RevoluteJoint::getUpperLimit() const
{
	return revoluteJoint()->GetUpperLimit();
}

int RevoluteJoint::getLimits(lua_State *L)
{
	lua_pushnumber(L, getLowerLimit());
	lua_pushnumber(L, getUpperLimit());
	return 2;
}

void RevoluteJoint::rebuild(bool collideConnected)
{
	b2RevoluteJoint *j = revoluteJoint();
	b2RevoluteJointDef def;
	def.bodyA = j->GetBodyA();
	def.bodyB = j->GetBodyB();
	def.localAnchorA = j->GetLocalAnchorA();
	def.localAnchorB = j->GetLocalAnchorB();
	// Copied rather than measured again: a joint turned to 0.5 would otherwise read 0, and an
	// upper limit of 1 would let it reach 1.5 of the old angle.
	def.referenceAngle = j->GetReferenceAngle();
	def.enableLimit = j->IsLimitEnabled();
	def.lowerAngle = j->GetLowerLimit();
	def.upperAngle = j->GetUpperLimit();
	def.enableMotor = j->IsMotorEnabled();
	def.motorSpeed = j->GetMotorSpeed();
	def.maxMotorTorque = j->GetMaxMotorTorque();
	def.collideConnected = collideConnected;
	replaceJoint(&def);
}

} // box2d
} // physics
} // kivo
