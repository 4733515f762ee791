#ifndef KIVO_PHYSICS_BOX2D_BODY_H
#define KIVO_PHYSICS_BOX2D_BODY_H

#include "common/Object.h"

#include <box2d/box2d.h>

namespace kivo
{
namespace physics
{
namespace box2d
{

class World;
class WorldLock;

// A rigid body: one library body, its world (retained) and the mass it was
// given. A body with mass 0 is static, one with a positive mass dynamic.
// Lengths are in pixels, converted with the world's meter; the inertia is
// taken about the centre of mass. Every member but the destructor is called
// with the world's lock held (getLock()); the destructor takes it itself.
class Body : public Object
{
public:
	// Throws Exception while the world steps.
	Body(World *world, b2Vec2 position, float mass, float inertia);
	virtual ~Body();

	float getX();
	float getY();
	float getAngle();
	void getPosition(float &x, float &y);
	void getLinearVelocity(float &x, float &y);
	void getWorldCenter(float &x, float &y);
	void getLocalCenter(float &x, float &y);
	float getAngularVelocity() const;
	float getMass() const;
	float getInertia() const;
	float getAngularDamping() const;
	float getLinearDamping() const;

	void applyImpulse(float jx, float jy);
	void applyImpulse(float jx, float jy, float rx, float ry);
	void applyTorque(float t);
	void applyForce(float fx, float fy);
	void applyForce(float fx, float fy, float rx, float ry);

	// Moving a body wakes it, so its contacts update on the next step.
	void setX(float x);
	void setY(float y);
	void setLinearVelocity(float x, float y);
	void setAngle(float a);
	void setAngularVelocity(float r);
	void setPosition(float x, float y);

	// Mass from the shapes' densities; static when they give none. Throws
	// Exception when the result is beyond what the library can hold.
	void setMassFromShapes();
	void setMass(float x, float y, float m, float i);
	void setInertia(float i);
	void setAngularDamping(float d);
	void setLinearDamping(float d);

	void getWorldPoint(float x, float y, float &xOut, float &yOut);
	void getWorldVector(float x, float y, float &xOut, float &yOut);
	void getLocalPoint(float x, float y, float &xOut, float &yOut);
	void getLocalVector(float x, float y, float &xOut, float &yOut);
	void getLinearVelocityFromWorldPoint(float x, float y, float &xOut, float &yOut);
	void getLinearVelocityFromLocalPoint(float x, float y, float &xOut, float &yOut);

	bool isBullet() const;
	void setBullet(bool bullet);
	bool isStatic() const;
	bool isDynamic() const;
	bool isFrozen() const;
	bool isSleeping() const;
	void setAllowSleeping(bool allow);
	bool getAllowSleeping();
	void putToSleep();
	void wakeUp();
	void setFixedRotation(bool fixed);
	bool getFixedRotation() const;

	World *getWorld() const;
	WorldLock *getLock() const;
	b2Body *getBody() const;

	// The world freezes a body whose shapes left its box: it stops and
	// leaves the simulation (disabled) for good.
	void freeze();
	// The library recomputes mass when fixtures come and go; shapes call
	// this afterwards to give the body back the mass it had.
	void restoreMass();

private:
	// Makes the body static or dynamic from mass and hands the mass data to
	// the library.
	void applyMass();
	void moveTo(const b2Vec2 &position, float angle);
	// Applies one of the library's point or vector maps of this body to
	// (x, y) in the game's units, giving the result in them too.
	void mapScaled(b2Vec2 (b2Body::*map)(const b2Vec2 &) const, float x, float y, float &xOut, float &yOut) const;

	World *world;
	b2Body *body;
	// Mass, centre of mass (body frame, library units) and inertia about
	// the centre, as last given.
	b2MassData mass;
	bool frozen;
};

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_BODY_H
