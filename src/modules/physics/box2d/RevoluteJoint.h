#ifndef KIVO_PHYSICS_BOX2D_REVOLUTE_JOINT_H
#define KIVO_PHYSICS_BOX2D_REVOLUTE_JOINT_H

#include "modules/physics/box2d/Joint.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

// Lets two bodies turn about a shared anchor, with an optional motor and
// optional limits on the angle between them. Angles in radians.
class RevoluteJoint : public Joint
{
public:
	// The anchor in pixels, in world coordinates.
	RevoluteJoint(Body *body1, Body *body2, float x, float y);

	float getJointAngle() const;
	float getJointSpeed() const;
	void setMotorEnabled(bool enable);
	bool isMotorEnabled() const;
	void setMaxMotorTorque(float torque);
	float getMaxMotorTorque() const;
	void setMotorSpeed(float speed);
	float getMotorSpeed() const;
	float getMotorTorque() const;
	void setLimitsEnabled(bool enable);
	bool isLimitsEnabled() const;
	// Each throws when the lower limit would be above the upper one.
	void setUpperLimit(float upper);
	void setLowerLimit(float lower);
	void setLimits(float lower, float upper);
	float getLowerLimit() const;
	float getUpperLimit() const;
	int getLimits(lua_State *L);

private:
	void rebuild(bool collideConnected) override;
	b2RevoluteJoint *revoluteJoint() const;
};

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_REVOLUTE_JOINT_H
