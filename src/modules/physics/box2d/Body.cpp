/*
 * Wraps one Box2D body and converts between the game's pixels and the library's units on the way
 * in and out. Positions, points and linear velocities are scaled; angles, masses, inertias, forces
 * and impulses pass as given. The mass field is the lasting record of what the body was given: the
 * mass setters change it and then call applyMass, which chooses static or dynamic and hands the
 * library its version. Changes to position, mass or fixed rotation first check that the world is
 * not stepping.
 */
#include "modules/physics/box2d/Body.h"

#include "common/Exception.h"
#include "modules/physics/box2d/World.h"

#include <cmath>

namespace kivo
{
namespace physics
{
namespace box2d
{

Body::Body(World *world, b2Vec2 position, float m, float i)
	: world(world)
	, body(nullptr)
	, frozen(false)
{
	// Checked before anything is created or retained, so a throw here leaves nothing to undo.
	world->checkUnlocked();
	b2BodyDef def;
	def.position = world->scaleDown(position);
	// Leads from the library's body back to this object.
	def.userData.pointer = reinterpret_cast<uintptr_t>(this);
	body = world->getWorld()->CreateBody(&def);
	world->retain();
	mass.mass = m;
	mass.center.SetZero();
	mass.I = i;
	applyMass();
}

Body::~Body()
{
	{
		// The inner block ends the guard, so the lock is given up before the world is released.
		WorldLock::Guard guard(world->getLock());
		world->getWorld()->DestroyBody(body);
	}
	// Last: this may end the world, and its lock with it.
	world->release();
}

float Body::getX()
{
	return world->scaleUp(body->GetPosition().x);
}

float Body::getY()
{
	return world->scaleUp(body->GetPosition().y);
}

float Body::getAngle()
{
	return body->GetAngle();
}

void Body::getPosition(float &x, float &y)
{
	b2Vec2 v = world->scaleUp(body->GetPosition());
	x = v.x;
	y = v.y;
}

void Body::getLinearVelocity(float &x, float &y)
{
	b2Vec2 v = world->scaleUp(body->GetLinearVelocity());
	x = v.x;
	y = v.y;
}

void Body::getWorldCenter(float &x, float &y)
{
	b2Vec2 v = world->scaleUp(body->GetWorldCenter());
	x = v.x;
	y = v.y;
}

void Body::getLocalCenter(float &x, float &y)
{
	b2Vec2 v = world->scaleUp(body->GetLocalCenter());
	x = v.x;
	y = v.y;
}

float Body::getAngularVelocity() const
{
	return body->GetAngularVelocity();
}

float Body::getMass() const
{
	return body->GetMass();
}

float Body::getInertia() const
{
	// Kept about the centre: the library's is about the origin. A body
	// that cannot turn has none.
	if (isDynamic() && body->IsFixedRotation())
		return 0.0f;
	// A static body gets here too and reports the inertia last given, though the library holds
	// none for it.
	return mass.I;
}

float Body::getAngularDamping() const
{
	return body->GetAngularDamping();
}

float Body::getLinearDamping() const
{
	return body->GetLinearDamping();
}

void Body::applyImpulse(float jx, float jy)
{
	// Acting at the centre of mass, the impulse changes the velocity but not the spin; true wakes
	// a sleeping body.
	body->ApplyLinearImpulse(b2Vec2(jx, jy), body->GetWorldCenter(), true);
}

void Body::applyImpulse(float jx, float jy, float rx, float ry)
{
	// The point is in world coordinates, and away from the centre of mass it adds spin as well.
	body->ApplyLinearImpulse(b2Vec2(jx, jy), world->scaleDown(b2Vec2(rx, ry)), true);
}

void Body::applyTorque(float t)
{
	body->ApplyTorque(t, true);
}

void Body::applyForce(float fx, float fy)
{
	body->ApplyForce(b2Vec2(fx, fy), body->GetWorldCenter(), true);
}

void Body::applyForce(float fx, float fy, float rx, float ry)
{
	body->ApplyForce(b2Vec2(fx, fy), world->scaleDown(b2Vec2(rx, ry)), true);
}

void Body::moveTo(const b2Vec2 &position, float angle)
{
	world->checkUnlocked();
	body->SetTransform(position, angle);
	body->SetAwake(true);
}

void Body::setX(float x)
{
	// The y and the angle are read back and passed on, because the library sets the whole
	// transform at once.
	moveTo(world->scaleDown(b2Vec2(x, getY())), body->GetAngle());
}

void Body::setY(float y)
{
	moveTo(world->scaleDown(b2Vec2(getX(), y)), body->GetAngle());
}

void Body::setLinearVelocity(float x, float y)
{
	body->SetLinearVelocity(world->scaleDown(b2Vec2(x, y)));
}

void Body::setAngle(float a)
{
	moveTo(body->GetPosition(), a);
}

void Body::setAngularVelocity(float r)
{
	body->SetAngularVelocity(r);
}

void Body::setPosition(float x, float y)
{
	moveTo(world->scaleDown(b2Vec2(x, y)), body->GetAngle());
}

void Body::setMassFromShapes()
{
	// Summed in double, the way the library sums in float, so a result it
	// could not hold is found before it reaches the library.
	double m = 0.0, cx = 0.0, cy = 0.0, inertia = 0.0;
	for (b2Fixture *f = body->GetFixtureList(); f != nullptr; f = f->GetNext())
	{
		if (f->GetDensity() <= 0.0f)
			continue;
		b2MassData md;
		f->GetShape()->ComputeMass(&md, f->GetDensity());
		m += md.mass;
		cx += (double) md.mass * md.center.x;
		cy += (double) md.mass * md.center.y;
		// The library gives each shape's inertia about the body's origin, so the values can be
		// added directly.
		inertia += md.I;
	}
	b2MassData next;
	next.mass = 0.0f;
	next.center.SetZero();
	next.I = 0.0f;
	if (m > 0.0)
	{
		// Two shapes of mass 1 at x = 1 and x = 3, each with inertia 0.5 about its own centre, sum
		// to 1.5 + 9.5 = 11 about the origin. The centre is 4 / 2 = 2, and 11 - 2 * 4 leaves 3.
		cx /= m;
		cy /= m;
		// About the centre instead of the origin.
		inertia -= m * (cx * cx + cy * cy);
		const double limit = 1e30;
		// Written as a negated test so that NaN fails it too. The throw comes before mass is
		// assigned, so the body keeps its former mass.
		if (!(m <= limit && std::fabs(cx) <= limit && std::fabs(cy) <= limit && std::fabs(inertia) <= limit))
			throw Exception("The shapes' mass is too large.");
		next.mass = (float) m;
		next.center.Set((float) cx, (float) cy);
		// Rounding in the subtraction can leave a value just below zero, which becomes 0.
		next.I = inertia > 0.0 ? (float) inertia : 0.0f;
	}
	mass = next;
	applyMass();
}

void Body::setMass(float x, float y, float m, float i)
{
	mass.mass = m;
	mass.center = world->scaleDown(b2Vec2(x, y));
	mass.I = i;
	applyMass();
}

void Body::setInertia(float i)
{
	mass.I = i;
	applyMass();
}

void Body::applyMass()
{
	world->checkUnlocked();
	// NaN also counts as no mass. The mass field keeps its values while the body is static.
	if (!(mass.mass > 0.0f))
	{
		body->SetType(b2_staticBody);
		return;
	}
	// The type comes first: changing it makes the library recompute the mass from the fixtures,
	// and SetMassData does nothing on a body that is not dynamic.
	if (body->GetType() != b2_dynamicBody)
		body->SetType(b2_dynamicBody);
	// The library takes the inertia about the origin and asserts that the
	// part about the centre it subtracts again is positive.
	b2MassData md = mass;
	// With mass 2 and centre (3, 0) the shift is 18, so an inertia of 4 is passed as 22 and the
	// library gets back to 4.
	float shift = md.mass * b2Dot(md.center, md.center);
	md.I = 0.0f;
	// An inertia too small beside the shift vanishes in float: 1e-9 + 18 - 18 is 0. The library is
	// then given 0, which it accepts, and torque does not turn the body.
	if (mass.I > 0.0f && std::isfinite(mass.I + shift) && (mass.I + shift) - shift > 0.0f)
		md.I = mass.I + shift;
	body->SetMassData(&md);
}

void Body::restoreMass()
{
	// The library's recomputation does not touch the mass field, so applying it again is enough.
	applyMass();
}

void Body::setAngularDamping(float d)
{
	body->SetAngularDamping(d);
}

void Body::setLinearDamping(float d)
{
	body->SetLinearDamping(d);
}

void Body::mapScaled(b2Vec2 (b2Body::*map)(const b2Vec2 &) const, float x, float y, float &xOut, float &yOut) const
{
	b2Vec2 v = world->scaleUp((body->*map)(world->scaleDown(b2Vec2(x, y))));
	xOut = v.x;
	yOut = v.y;
}

void Body::getWorldPoint(float x, float y, float &xOut, float &yOut)
{
	mapScaled(&b2Body::GetWorldPoint, x, y, xOut, yOut);
}

void Body::getWorldVector(float x, float y, float &xOut, float &yOut)
{
	mapScaled(&b2Body::GetWorldVector, x, y, xOut, yOut);
}

void Body::getLocalPoint(float x, float y, float &xOut, float &yOut)
{
	mapScaled(&b2Body::GetLocalPoint, x, y, xOut, yOut);
}

void Body::getLocalVector(float x, float y, float &xOut, float &yOut)
{
	mapScaled(&b2Body::GetLocalVector, x, y, xOut, yOut);
}

void Body::getLinearVelocityFromWorldPoint(float x, float y, float &xOut, float &yOut)
{
	mapScaled(&b2Body::GetLinearVelocityFromWorldPoint, x, y, xOut, yOut);
}

void Body::getLinearVelocityFromLocalPoint(float x, float y, float &xOut, float &yOut)
{
	mapScaled(&b2Body::GetLinearVelocityFromLocalPoint, x, y, xOut, yOut);
}

bool Body::isBullet() const
{
	return body->IsBullet();
}

void Body::setBullet(bool bullet)
{
	body->SetBullet(bullet);
}

bool Body::isStatic() const
{
	return body->GetType() == b2_staticBody;
}

bool Body::isDynamic() const
{
	return body->GetType() == b2_dynamicBody;
}

bool Body::isFrozen() const
{
	return frozen;
}

bool Body::isSleeping() const
{
	return !body->IsAwake();
}

void Body::setAllowSleeping(bool allow)
{
	// Forbidding sleep also wakes the body.
	body->SetSleepingAllowed(allow);
}

bool Body::getAllowSleeping()
{
	return body->IsSleepingAllowed();
}

void Body::putToSleep()
{
	// The library also clears the body's velocities and pending forces here.
	body->SetAwake(false);
}

void Body::wakeUp()
{
	body->SetAwake(true);
}

void Body::setFixedRotation(bool fixed)
{
	// Checked here as well as in applyMass, so that a refusal comes before the rotation flag
	// changes.
	world->checkUnlocked();
	// The library recomputes the mass from the fixtures here; the body
	// keeps the mass it was given instead.
	body->SetFixedRotation(fixed);
	applyMass();
}

bool Body::getFixedRotation() const
{
	return body->IsFixedRotation();
}

World *Body::getWorld() const
{
	return world;
}

WorldLock *Body::getLock() const
{
	return world->getLock();
}

b2Body *Body::getBody() const
{
	return body;
}

void Body::freeze()
{
	frozen = true;
	body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
	body->SetAngularVelocity(0.0f);
	// The library forbids this while it steps, and there is no checkUnlocked here, so the caller
	// must wait until the step is over.
	body->SetEnabled(false);
}

} // box2d
} // physics
} // kivo
