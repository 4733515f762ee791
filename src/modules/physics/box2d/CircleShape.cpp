/*
 * Builds a circle fixture on a body and reads its geometry back from the library, keeping no copy.
 * The centre is stored in the body's frame; sizes and positions are scaled by the body's world.
 */
#include "modules/physics/box2d/CircleShape.h"

#include "common/Exception.h"
#include "modules/physics/box2d/Body.h"
#include "modules/physics/box2d/World.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

CircleShape::CircleShape(Body *body, float x, float y, float radius)
	: Shape(body)
{
	World *world = body->getWorld();
	b2CircleShape circle;
	circle.m_p = world->scaleDown(b2Vec2(x, y));
	circle.m_radius = world->scaleDown(radius);
	// Tested after scaling, so a radius that shrinks to zero is refused too, as is NaN.
	if (!(circle.m_radius > 0.0f))
		throw Exception("A circle's radius must be positive.");
	b2FixtureDef def = defaultDef();
	// A local circle will do, since the library clones the shape for the fixture.
	def.shape = &circle;
	create(def);
}

float CircleShape::getRadius() const
{
	return body->getWorld()->scaleUp(fixture->GetShape()->m_radius);
}

void CircleShape::getLocalCenter(float &x, float &y) const
{
	const b2CircleShape *c = static_cast<const b2CircleShape *>(fixture->GetShape());
	b2Vec2 v = body->getWorld()->scaleUp(c->m_p);
	x = v.x;
	y = v.y;
}

void CircleShape::getWorldCenter(float &x, float &y) const
{
	const b2CircleShape *c = static_cast<const b2CircleShape *>(fixture->GetShape());
	// The body's transform works in library units, so scaling comes last.
	b2Vec2 v = body->getWorld()->scaleUp(body->getBody()->GetWorldPoint(c->m_p));
	x = v.x;
	y = v.y;
}

} // box2d
} // physics
} // kivo
