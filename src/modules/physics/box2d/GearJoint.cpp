/*
 * Builds a library gear on two existing joints and keeps it in step with them. The constructor
 * checks the pair, creates the gear, then enters it in both joints' lists; when either joint is
 * rebuilt, replaceJoint takes its list through checkCoupling, uncouple and couple. The ratio and
 * collide flag are kept here so that definition() can describe the gear again.
 */
#include "modules/physics/box2d/GearJoint.h"

#include "common/Exception.h"
#include "modules/physics/box2d/Body.h"

#include <algorithm>

namespace kivo
{
namespace physics
{
namespace box2d
{

// The joints, checked before the base constructor reads their bodies.
static Joint *checked(Joint *joint1, Joint *joint2)
{
	GearJoint::checkJoints(joint1, joint2);
	return joint1;
}

static bool gearable(const Joint *joint)
{
	// A joint whose library joint is gone counts as not gearable.
	b2Joint *j = joint->getLibraryJoint();
	return j != nullptr && (j->GetType() == e_revoluteJoint || j->GetType() == e_prismaticJoint);
}

void GearJoint::checkJoints(Joint *joint1, Joint *joint2)
{
	// Compared before either library joint is read: only the first one's
	// world is locked.
	if (joint1->world != joint2->world)
	{
		if (!gearable(joint1))
			throw Exception("A gear joint couples only revolute and prismatic joints.");
		throw Exception("A gear joint needs two joints of the same world.");
	}
	if (!gearable(joint1) || !gearable(joint2))
		throw Exception("A gear joint couples only revolute and prismatic joints.");
	b2Body *body1 = joint1->getLibraryJoint()->GetBodyB();
	b2Body *body2 = joint2->getLibraryJoint()->GetBodyB();
	// Also refuses the same joint given twice.
	if (body1 == body2)
		throw Exception("A gear joint needs joints with two different second bodies.");
	if (body1->GetType() != b2_dynamicBody || body2->GetType() != b2_dynamicBody)
		throw Exception("A gear joint needs joints whose second bodies are dynamic.");
}

GearJoint::GearJoint(Joint *joint1, Joint *joint2, float ratio)
	: Joint(checked(joint1, joint2)->body2, joint2->body2)
	, joint1(joint1)
	, joint2(joint2)
	, ratio(ratio)
	, collideConnected(false)
	, coupled(false)
{
	b2GearJointDef def = definition();
	createJoint(&def);

	joint1->gears.push_back(this);
	try
	{
		joint2->gears.push_back(this);
	}
	catch (...)
	{
		joint1->gears.pop_back();
		throw;
	}
	// Taken last: a throw above skips this class's destructor, so references taken earlier would
	// never be released.
	joint1->retain();
	joint2->retain();
}

GearJoint::~GearJoint()
{
	{
		WorldLock::Guard guard(world->getLock());
		if (joint != nullptr)
			destroyJoint();
		for (Joint *coupledJoint : {joint1, joint2})
		{
			std::vector<GearJoint *> &list = coupledJoint->gears;
			list.erase(std::find(list.begin(), list.end(), this));
		}
	}
	// Outside the guard, since a last release runs the joint's destructor, which takes the lock
	// itself.
	joint1->release();
	joint2->release();
}

b2GearJoint *GearJoint::gearJoint() const
{
	return static_cast<b2GearJoint *>(joint);
}

b2GearJointDef GearJoint::definition() const
{
	b2GearJointDef def;
	def.joint1 = joint1->getLibraryJoint();
	def.joint2 = joint2->getLibraryJoint();
	def.bodyA = def.joint1->GetBodyB();
	def.bodyB = def.joint2->GetBodyB();
	def.ratio = ratio;
	def.collideConnected = collideConnected;
	return def;
}

void GearJoint::setRatio(float ratio)
{
	this->ratio = ratio;
	gearJoint()->SetRatio(ratio);
}

float GearJoint::getRatio() const
{
	return gearJoint()->GetRatio();
}

void GearJoint::rebuild(bool collideConnected)
{
	// Checked before the flag is stored, so a throw leaves the gear and its record as they were.
	checkJoints(joint1, joint2);
	this->collideConnected = collideConnected;
	b2GearJointDef def = definition();
	replaceJoint(&def);
}

void GearJoint::checkCoupling() const
{
	if (joint != nullptr)
		checkJoints(joint1, joint2);
}

void GearJoint::uncouple()
{
	coupled = joint != nullptr;
	if (!coupled)
		return;
	// Read while the library gear still exists; couple() passes it back through definition().
	collideConnected = joint->GetCollideConnected();
	destroyJoint();
}

void GearJoint::couple()
{
	if (!coupled)
		return;
	// The joints' library joints are read afresh, so this must run after the rebuilt one is in
	// place.
	b2GearJointDef def = definition();
	createJoint(&def);
}

} // box2d
} // physics
} // kivo
