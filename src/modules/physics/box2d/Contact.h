#ifndef KIVO_PHYSICS_BOX2D_CONTACT_H
#define KIVO_PHYSICS_BOX2D_CONTACT_H

#include "common/Object.h"
#include "modules/physics/box2d/WorldLock.h"

#include <box2d/box2d.h>

namespace kivo
{
namespace physics
{
namespace box2d
{

class Shape;
class World;

// One contact point as the world reports it to a callback: the two shapes,
// position, velocity of the point on the second body relative to the first,
// normal from the first shape to the second, separation (negative when they
// overlap), mixed friction and restitution, in library units.
struct ContactPoint
{
	Shape *shape1;
	Shape *shape2;
	b2Vec2 position;
	b2Vec2 velocity;
	b2Vec2 normal;
	float separation;
	float friction;
	float restitution;
};

// A contact point queued on its world until the callback is called. It is
// valid only until that callback returns; a Lua handle kept longer answers
// with an error. It holds its world's lock (not the world), so a handle that
// outlives the world can still take the lock and find itself invalid.
class Contact : public Object
{
public:
	Contact(World *world, const ContactPoint &point);
	virtual ~Contact();

	WorldLock *getLock() const;
	// In pixels, converted with the world's meter now; while valid.
	b2Vec2 getPosition() const;
	b2Vec2 getVelocity() const;
	b2Vec2 getNormal() const;
	float getSeparation() const;
	float getFriction() const;
	float getRestitution() const;

	// The first or second shape, or null when it is gone.
	Shape *getShape(int which) const;
	// A shape being destroyed: its user data is no longer reachable.
	void forget(Shape *shape);
	bool isValid() const;
	// Called once the callback has returned, or when the world drops its
	// queue; the world is not touched again.
	void invalidate();

private:
	WorldLock *lock;
	World *world;
	ContactPoint point;
};

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_CONTACT_H
