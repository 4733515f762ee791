#ifndef KIVO_PHYSICS_BOX2D_PHYSICS_H
#define KIVO_PHYSICS_BOX2D_PHYSICS_H

#include "modules/physics/Physics.h"
#include "modules/physics/box2d/Body.h"
#include "modules/physics/box2d/CircleShape.h"
#include "modules/physics/box2d/PolygonShape.h"
#include "modules/physics/box2d/World.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

// The physics module on Box2D. Each factory returns a new object holding
// one reference; lengths are in pixels.
class Physics : public physics::Physics
{
public:
	virtual ~Physics() {}
	const char *getName() const override;

	World *newWorld(float lx, float ly, float ux, float uy, float gx, float gy, bool sleep, int meter);
	Body *newBody(World *world, float x, float y, float mass, float inertia);
	CircleShape *newCircleShape(Body *body, float x, float y, float radius);
	PolygonShape *newRectangleShape(Body *body, float x, float y, float w, float h, float angle);
	// Any number of points: their convex hull, counter-clockwise with y up.
	// A three-point polygon keeps its points, turned around when clockwise.
	PolygonShape *newPolygonShape(Body *body, const float *coordinates, int pointCount);
};

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_PHYSICS_H
