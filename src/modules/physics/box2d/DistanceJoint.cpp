#include "modules/physics/box2d/DistanceJoint.h"

#include "modules/physics/box2d/Body.h"
#include "modules/physics/box2d/World.h"

#include <cfloat>

namespace kivo
{
namespace physics
{
namespace box2d
{

DistanceJoint::DistanceJoint(Body *body1, Body *body2, float x1, float y1, float x2, float y2)
	: Joint(body1, body2)
	, frequency(0.0f)
	, dampingRatio(0.0f)
{
	checkBodies(body1, body2);
	b2DistanceJointDef def;
	def.Initialize(
		body1->getBody(), body2->getBody(), world->scaleDown(b2Vec2(x1, y1)), world->scaleDown(b2Vec2(x2, y2)));
	createJoint(&def);
}

b2DistanceJoint *DistanceJoint::distanceJoint() const
{
	return static_cast<b2DistanceJoint *>(joint);
}

void DistanceJoint::applySettings()
{
	b2DistanceJoint *j = distanceJoint();
	if (frequency > 0.0f)
	{
		// A spring has no limits: the library's lower one is its smallest
		// length, the upper one the largest float.
		float stiffness, damping;
		b2LinearStiffness(stiffness, damping, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
		j->SetStiffness(stiffness);
		j->SetDamping(damping);
		j->SetMinLength(0.0f);
		j->SetMaxLength(FLT_MAX);
	}
	else
	{
		// The library holds a joint rigid when both limits equal the length.
		// Each limit is held within the other, so the lower one goes first.
		float length = j->GetLength();
		j->SetStiffness(0.0f);
		j->SetDamping(0.0f);
		j->SetMinLength(0.0f);
		j->SetMaxLength(length);
		j->SetMinLength(length);
	}
}

void DistanceJoint::setLength(float length)
{
	distanceJoint()->SetLength(world->scaleDown(length));
	applySettings();
}

float DistanceJoint::getLength() const
{
	return world->scaleUp(distanceJoint()->GetLength());
}

void DistanceJoint::setFrequency(float hz)
{
	frequency = hz;
	applySettings();
}

float DistanceJoint::getFrequency() const
{
	return frequency;
}

void DistanceJoint::setDampingRatio(float ratio)
{
	dampingRatio = ratio;
	applySettings();
}

float DistanceJoint::getDampingRatio() const
{
	return dampingRatio;
}

void DistanceJoint::rebuild(bool collideConnected)
{
	b2DistanceJoint *j = distanceJoint();
	b2DistanceJointDef def;
	def.bodyA = j->GetBodyA();
	def.bodyB = j->GetBodyB();
	def.localAnchorA = j->GetLocalAnchorA();
	def.localAnchorB = j->GetLocalAnchorB();
	def.length = j->GetLength();
	def.minLength = j->GetMinLength();
	def.maxLength = j->GetMaxLength();
	def.stiffness = j->GetStiffness();
	def.damping = j->GetDamping();
	def.collideConnected = collideConnected;
	replaceJoint(&def);
}

} // box2d
} // physics
} // kivo
