#ifndef KIVO_PHYSICS_BOX2D_GEAR_JOINT_H
#define KIVO_PHYSICS_BOX2D_GEAR_JOINT_H

#include "modules/physics/box2d/Joint.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

// Couples two revolute or prismatic joints: the coordinate of the first
// plus ratio times that of the second stays constant. The library gear
// reads both library joints at every step, so the gear retains the two
// joints, and a joint rebuilt or destroyed takes its gears along.
class GearJoint : public Joint
{
public:
	// Throws when the joints cannot be geared (see checkJoints).
	GearJoint(Joint *joint1, Joint *joint2, float ratio);
	virtual ~GearJoint();

	void setRatio(float ratio);
	float getRatio() const;

	// Throws unless both joints exist, are revolute or prismatic, are in the
	// same world and have two different dynamic second bodies: the pairs
	// the library can gear.
	static void checkJoints(Joint *joint1, Joint *joint2);

private:
	friend class Joint;

	void rebuild(bool collideConnected) override;

	// For a joint that rebuilds its library joint: checkCoupling throws if
	// this gear could not be made again; uncouple destroys the library gear,
	// remembering whether it existed; couple then makes it on the joints'
	// new library joints.
	void checkCoupling() const;
	void uncouple();
	void couple();

	b2GearJointDef definition() const;
	b2GearJoint *gearJoint() const;

	Joint *joint1;
	Joint *joint2;
	// What the library gear is made with, kept while it is uncoupled.
	float ratio;
	bool collideConnected;
	// Whether uncouple found a library gear to destroy.
	bool coupled;
};

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_GEAR_JOINT_H
