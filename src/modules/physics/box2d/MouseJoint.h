#ifndef KIVO_PHYSICS_BOX2D_MOUSE_JOINT_H
#define KIVO_PHYSICS_BOX2D_MOUSE_JOINT_H

#include "modules/physics/box2d/Joint.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

// Pulls a point of a body toward a target, as a spring of 5 Hz with a
// damping ratio of 0.7, with at most the maximum force. Its first library
// body is the world's ground body.
class MouseJoint : public Joint
{
public:
	// The target in pixels; the point of the body under it is pulled. The
	// maximum force starts at 1000 times the body's mass.
	MouseJoint(Body *body, float x, float y);

	void setTarget(float x, float y);
	int getTarget(lua_State *L);
	void setMaxForce(float force);
	float getMaxForce() const;

private:
	void rebuild(bool collideConnected) override;

	// The library's stiffness and damping for the spring, from the body's
	// current mass.
	void applySpring();
	b2MouseJoint *mouseJoint() const;
};

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_MOUSE_JOINT_H
