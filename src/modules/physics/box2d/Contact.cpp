/*
 * Serves a copied contact point to a callback, scaling lengths through the world on each read, so
 * isValid() must hold before the scaled getters are called: invalidate() leaves the world pointer
 * null.
 */
#include "modules/physics/box2d/Contact.h"

#include "modules/physics/box2d/World.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

Contact::Contact(World *world, const ContactPoint &point)
	: lock(world->getLock())
	, world(world)
	, point(point)
{
	lock->retain();
}

Contact::~Contact()
{
	lock->release();
}

WorldLock *Contact::getLock() const
{
	return lock;
}

b2Vec2 Contact::getPosition() const
{
	return world->scaleUp(point.position);
}

b2Vec2 Contact::getVelocity() const
{
	return world->scaleUp(point.velocity);
}

b2Vec2 Contact::getNormal() const
{
	return world->scaleUp(point.normal);
}

float Contact::getSeparation() const
{
	return world->scaleUp(point.separation);
}

float Contact::getFriction() const
{
	return point.friction;
}

float Contact::getRestitution() const
{
	return point.restitution;
}

Shape *Contact::getShape(int which) const
{
	return which == 1 ? point.shape1 : point.shape2;
}

void Contact::forget(Shape *shape)
{
	// Clears only the matching slot; the other shape and the measurements stay readable.
	if (point.shape1 == shape)
		point.shape1 = nullptr;
	if (point.shape2 == shape)
		point.shape2 = nullptr;
}

bool Contact::isValid() const
{
	return world != nullptr;
}

void Contact::invalidate()
{
	// The lock is kept, so getLock() still works until the destructor releases it.
	world = nullptr;
	point.shape1 = nullptr;
	point.shape2 = nullptr;
}

} // box2d
} // physics
} // kivo
