#ifndef KIVO_PHYSICS_BOX2D_PRISMATIC_JOINT_H
#define KIVO_PHYSICS_BOX2D_PRISMATIC_JOINT_H

#include "modules/physics/box2d/Joint.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

// Lets two bodies slide along an axis without turning against each other,
// with an optional motor and limits on the translation. Translations,
// limits and the translation speed are in pixels; the motor speed, forces
// and the axis are not converted.
class PrismaticJoint : public Joint
{
public:
	// The anchor in pixels, in world coordinates. The limits start switched
	// on, at 0 and 100 physics units.
	PrismaticJoint(Body *body1, Body *body2, float x, float y, float ax, float ay);

	float getJointTranslation() const;
	float getJointSpeed() const;
	void setMotorEnabled(bool enable);
	bool isMotorEnabled() const;
	void setMaxMotorForce(float force);
	float getMaxMotorForce() const;
	void setMotorSpeed(float speed);
	float getMotorSpeed() const;
	float getMotorForce() const;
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
	// Limits in physics units.
	void setLibraryLimits(float lower, float upper);
	b2PrismaticJoint *prismaticJoint() const;
};

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_PRISMATIC_JOINT_H
