#include "modules/physics/box2d/Contact.h"

#include "common/runtime.h"
#include "modules/physics/box2d/World.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

Contact::Contact(World *world, const ContactPoint &point)
	: world(world)
	, point(point)
{
}

Contact::~Contact()
{
}

// Pushes v scaled up.
static int pushVector(lua_State *L, const World *world, const b2Vec2 &v)
{
	b2Vec2 u = world->scaleUp(v);
	lua_pushnumber(L, u.x);
	lua_pushnumber(L, u.y);
	return 2;
}

int Contact::getPosition(lua_State *L)
{
	luax_assert_argc(L, 1, 1);
	return pushVector(L, world, point.position);
}

int Contact::getVelocity(lua_State *L)
{
	luax_assert_argc(L, 1, 1);
	return pushVector(L, world, point.velocity);
}

int Contact::getNormal(lua_State *L)
{
	luax_assert_argc(L, 1, 1);
	return pushVector(L, world, point.normal);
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
	world = nullptr;
	point.shape1 = nullptr;
	point.shape2 = nullptr;
}

} // box2d
} // physics
} // kivo
