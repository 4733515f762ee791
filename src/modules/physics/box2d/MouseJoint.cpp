#include "modules/physics/box2d/MouseJoint.h"

#include "modules/physics/box2d/Body.h"
#include "modules/physics/box2d/World.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

static const float FREQUENCY = 5.0f;
static const float DAMPING_RATIO = 0.7f;
static const float FORCE_PER_MASS = 1000.0f;

MouseJoint::MouseJoint(Body *body, float x, float y)
	: Joint(body)
{
	b2MouseJointDef def;
	def.bodyA = world->getGroundBody();
	def.bodyB = body->getBody();
	def.target = world->scaleDown(b2Vec2(x, y));
	def.maxForce = def.bodyB->GetMass() * FORCE_PER_MASS;
	b2LinearStiffness(def.stiffness, def.damping, FREQUENCY, DAMPING_RATIO, def.bodyA, def.bodyB);
	createJoint(&def);
}

b2MouseJoint *MouseJoint::mouseJoint() const
{
	return static_cast<b2MouseJoint *>(joint);
}

void MouseJoint::applySpring()
{
	b2MouseJoint *j = mouseJoint();
	float stiffness, damping;
	b2LinearStiffness(stiffness, damping, FREQUENCY, DAMPING_RATIO, j->GetBodyA(), j->GetBodyB());
	j->SetStiffness(stiffness);
	j->SetDamping(damping);
}

void MouseJoint::setTarget(float x, float y)
{
	mouseJoint()->SetTarget(world->scaleDown(b2Vec2(x, y)));
	// A game moves the target every frame, which keeps the spring in step
	// with a mass the body got after the joint was made.
	applySpring();
}

int MouseJoint::getTarget(lua_State *L)
{
	b2Vec2 target = world->scaleUp(mouseJoint()->GetTarget());
	lua_pushnumber(L, target.x);
	lua_pushnumber(L, target.y);
	return 2;
}

void MouseJoint::setMaxForce(float force)
{
	mouseJoint()->SetMaxForce(force);
}

float MouseJoint::getMaxForce() const
{
	return mouseJoint()->GetMaxForce();
}

void MouseJoint::rebuild(bool collideConnected)
{
	// The library finds the pulled point of the body under the target it is
	// made with: it is made at that point, then given its target.
	b2MouseJoint *j = mouseJoint();
	b2Vec2 target = j->GetTarget();
	b2MouseJointDef def;
	def.bodyA = j->GetBodyA();
	def.bodyB = j->GetBodyB();
	def.target = j->GetAnchorB();
	def.maxForce = j->GetMaxForce();
	def.stiffness = j->GetStiffness();
	def.damping = j->GetDamping();
	def.collideConnected = collideConnected;
	replaceJoint(&def);
	mouseJoint()->SetTarget(target);
}

} // box2d
} // physics
} // kivo
