#ifndef KIVO_PHYSICS_BOX2D_PULLEY_JOINT_H
#define KIVO_PHYSICS_BOX2D_PULLEY_JOINT_H

#include "modules/physics/box2d/Joint.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

// Hangs two bodies from two ground anchors on one rope: the length on side
// 1 plus ratio times the length on side 2 stays at the constant. Lengths
// and anchors in pixels.
//
// The library joint has no maximum lengths; they are kept here, set and
// reported but not enforced. It has no setters for the ratio or the
// constant either: those rebuild it.
class PulleyJoint : public Joint
{
public:
	// Throws unless ratio is positive.
	PulleyJoint(Body *body1, Body *body2, b2Vec2 groundAnchor1, b2Vec2 groundAnchor2, b2Vec2 anchor1, b2Vec2 anchor2,
		float ratio);

	int getGroundAnchors(lua_State *L);
	// A length of 0 or less leaves that side's maximum as it is; others are
	// held within what the constant leaves for that side.
	void setMaxLengths(float max1, float max2);
	int getMaxLengths(lua_State *L);
	// Also sets both maximum lengths to what the constant leaves.
	void setConstant(float constant);
	float getConstant() const;
	float getLength1() const;
	float getLength2() const;
	// Throws unless ratio is positive. The maximum lengths stay as they are.
	void setRatio(float ratio);
	float getRatio() const;

	// Throws unless ratio is one the library accepts.
	static void checkRatio(float ratio);

private:
	void rebuild(bool collideConnected) override;

	// Rebuilds the library joint with these values (physics units) and the
	// rest as they are.
	void remake(bool collideConnected, float lengthA, float ratio);
	// The most each side can reach under constant, in physics units.
	float maxLength1(float constant) const;
	float maxLength2(float constant) const;
	float libraryConstant() const;
	b2PulleyJoint *pulleyJoint() const;

	// In physics units.
	float maxLengths[2];
};

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_PULLEY_JOINT_H
