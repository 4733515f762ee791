#ifndef KIVO_PHYSICS_BOX2D_DISTANCE_JOINT_H
#define KIVO_PHYSICS_BOX2D_DISTANCE_JOINT_H

#include "modules/physics/box2d/Joint.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

// Keeps two anchor points at a length: rigidly while the frequency is 0,
// else as a spring of that frequency (Hz) and damping ratio. The library
// takes a stiffness and a damping instead; they are computed from the
// bodies' masses whenever the length, frequency or damping ratio is set.
class DistanceJoint : public Joint
{
public:
	// Anchors in pixels, in world coordinates.
	DistanceJoint(Body *body1, Body *body2, float x1, float y1, float x2, float y2);

	// Lengths in pixels.
	void setLength(float length);
	float getLength() const;
	void setFrequency(float hz);
	float getFrequency() const;
	void setDampingRatio(float ratio);
	float getDampingRatio() const;

private:
	void rebuild(bool collideConnected) override;

	// Makes the library joint a spring or rigid after the settings changed.
	void applySettings();
	b2DistanceJoint *distanceJoint() const;

	float frequency;
	float dampingRatio;
};

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_DISTANCE_JOINT_H
