/*
 * Puts a pulley between two bodies, taking pixels from callers and dividing them by the world's
 * meter before they reach the library joint. Readings come from that joint and are scaled back up,
 * except the maximum lengths, which come from maxLengths. Changing the ratio, the constant or the
 * collision flag goes through remake, which fills a new definition from the present joint and
 * passes it to replaceJoint.
 */
#include "modules/physics/box2d/PulleyJoint.h"

#include "common/Exception.h"
#include "modules/physics/box2d/Body.h"
#include "modules/physics/box2d/World.h"

#include <algorithm>

namespace kivo
{
namespace physics
{
namespace box2d
{

// The negated comparison also rejects NaN, which compares false with everything.
void PulleyJoint::checkRatio(float ratio)
{
	// The library aborts on a ratio not above its epsilon.
	if (!(ratio > b2_epsilon))
		throw Exception("A pulley's ratio must be positive.");
}

PulleyJoint::PulleyJoint(
	Body *body1, Body *body2, b2Vec2 groundAnchor1, b2Vec2 groundAnchor2, b2Vec2 anchor1, b2Vec2 anchor2, float ratio)
	: Joint(body1, body2)
{
	// Both checks come before Initialize, which needs valid bodies and asserts on the ratio.
	checkBodies(body1, body2);
	checkRatio(ratio);
	b2PulleyJointDef def;
	def.Initialize(body1->getBody(), body2->getBody(), world->scaleDown(groundAnchor1), world->scaleDown(groundAnchor2),
		world->scaleDown(anchor1), world->scaleDown(anchor2), ratio);
	createJoint(&def);
	// Has to follow createJoint: the constant and both maximums are read from the library joint.
	float constant = libraryConstant();
	maxLengths[0] = maxLength1(constant);
	maxLengths[1] = maxLength2(constant);
}

b2PulleyJoint *PulleyJoint::pulleyJoint() const
{
	return static_cast<b2PulleyJoint *>(joint);
}

// Uses the lengths from the definition, not the current ones, so it stays put as the bodies move.
// Lengths 3 and 4 at ratio 2 give 3 + 2 * 4 = 11.
float PulleyJoint::libraryConstant() const
{
	b2PulleyJoint *j = pulleyJoint();
	return j->GetLengthA() + j->GetRatio() * j->GetLengthB();
}

// Side 1 is longest when side 2 is at the library's minimum: constant 11, ratio 2 and minimum 2
// give 11 - 2 * 2 = 7.
float PulleyJoint::maxLength1(float constant) const
{
	return constant - pulleyJoint()->GetRatio() * b2_minPulleyLength;
}

// The same rule solved for side 2: (11 - 2) / 2 = 4.5.
float PulleyJoint::maxLength2(float constant) const
{
	return (constant - b2_minPulleyLength) / pulleyJoint()->GetRatio();
}

int PulleyJoint::getGroundAnchors(lua_State *L)
{
	b2Vec2 a = world->scaleUp(pulleyJoint()->GetGroundAnchorA());
	b2Vec2 b = world->scaleUp(pulleyJoint()->GetGroundAnchorB());
	lua_pushnumber(L, a.x);
	lua_pushnumber(L, a.y);
	lua_pushnumber(L, b.x);
	lua_pushnumber(L, b.y);
	return 4;
}

void PulleyJoint::setMaxLengths(float max1, float max2)
{
	float constant = libraryConstant();
	if (max1 > 0.0f)
		maxLengths[0] = std::min(world->scaleDown(max1), maxLength1(constant));
	if (max2 > 0.0f)
		maxLengths[1] = std::min(world->scaleDown(max2), maxLength2(constant));
}

int PulleyJoint::getMaxLengths(lua_State *L)
{
	lua_pushnumber(L, world->scaleUp(maxLengths[0]));
	lua_pushnumber(L, world->scaleUp(maxLengths[1]));
	return 2;
}

void PulleyJoint::setConstant(float constant)
{
	// The library's constant is length A plus ratio times length B, of the
	// lengths it was made with: length A takes up the change.
	b2PulleyJoint *j = pulleyJoint();
	float scaled = world->scaleDown(constant);
	// With ratio 2 and length B 4, raising the constant from 11 to 13 makes length A 13 - 8 = 5.
	remake(j->GetCollideConnected(), scaled - j->GetRatio() * j->GetLengthB(), j->GetRatio());
	maxLengths[0] = maxLength1(scaled);
	maxLengths[1] = maxLength2(scaled);
}

float PulleyJoint::getConstant() const
{
	return world->scaleUp(libraryConstant());
}

float PulleyJoint::getLength1() const
{
	return world->scaleUp(pulleyJoint()->GetCurrentLengthA());
}

float PulleyJoint::getLength2() const
{
	return world->scaleUp(pulleyJoint()->GetCurrentLengthB());
}

void PulleyJoint::setRatio(float ratio)
{
	checkRatio(ratio);
	b2PulleyJoint *j = pulleyJoint();
	// Both lengths are kept, so the constant moves with the ratio: 3 + 2 * 4 = 11 becomes 7 at
	// ratio 1.
	remake(j->GetCollideConnected(), j->GetLengthA(), ratio);
}

float PulleyJoint::getRatio() const
{
	return pulleyJoint()->GetRatio();
}

void PulleyJoint::rebuild(bool collideConnected)
{
	remake(collideConnected, pulleyJoint()->GetLengthA(), pulleyJoint()->GetRatio());
}

void PulleyJoint::remake(bool collideConnected, float lengthA, float ratio)
{
	b2PulleyJoint *j = pulleyJoint();
	b2PulleyJointDef def;
	def.bodyA = j->GetBodyA();
	def.bodyB = j->GetBodyB();
	def.groundAnchorA = j->GetGroundAnchorA();
	def.groundAnchorB = j->GetGroundAnchorB();
	// GetAnchorA gives a world point, while the definition wants one in the body's own frame.
	// Nothing is scaled here, as values read from the library are already in physics units.
	def.localAnchorA = def.bodyA->GetLocalPoint(j->GetAnchorA());
	def.localAnchorB = def.bodyB->GetLocalPoint(j->GetAnchorB());
	def.lengthA = lengthA;
	def.lengthB = j->GetLengthB();
	def.ratio = ratio;
	def.collideConnected = collideConnected;
	replaceJoint(&def);
}

} // box2d
} // physics
} // kivo
