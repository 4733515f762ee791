#include "modules/physics/box2d/Physics.h"

#include "common/Exception.h"
#include "modules/physics/ConvexHull.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

const char *Physics::getName() const
{
	return "kivo.physics.box2d";
}

World *Physics::newWorld(float lx, float ly, float ux, float uy, float gx, float gy, bool sleep, int meter)
{
	b2AABB aabb;
	aabb.lowerBound.Set(lx, ly);
	aabb.upperBound.Set(ux, uy);
	return new World(aabb, b2Vec2(gx, gy), sleep, meter);
}

Body *Physics::newBody(World *world, float x, float y, float mass, float inertia)
{
	return new Body(world, b2Vec2(x, y), mass, inertia);
}

CircleShape *Physics::newCircleShape(Body *body, float x, float y, float radius)
{
	return new CircleShape(body, x, y, radius);
}

PolygonShape *Physics::newRectangleShape(Body *body, float x, float y, float w, float h, float angle)
{
	return new PolygonShape(body, x, y, w, h, angle);
}

PolygonShape *Physics::newPolygonShape(Body *body, const float *coordinates, int pointCount)
{
	b2Vec2 vertices[PolygonShape::MAX_VERTICES];
	if (pointCount == 3)
	{
		// Three points are taken as given, but turned around when they run
		// clockwise (y up), which the library would refuse.
		for (int i = 0; i < 3; i++)
			vertices[i].Set(coordinates[2 * i], coordinates[2 * i + 1]);
		if (b2Cross(vertices[1] - vertices[0], vertices[2] - vertices[0]) < 0.0f)
			std::swap(vertices[1], vertices[2]);
		return new PolygonShape(body, vertices, 3);
	}

	// The hull lists its points clockwise ending at the anchor; read
	// backwards they start there and run counter-clockwise.
	std::vector<point2d> in, hull;
	for (int i = pointCount - 1; i >= 0; i--)
		in.push_back(point2d(coordinates[2 * i], coordinates[2 * i + 1]));
	GrahamScanConvexHull scan;
	scan(in, hull);
	if (hull.size() < 3)
		throw Exception("Polygon degenerated to less than three points.");
	if (hull.size() > (size_t) PolygonShape::MAX_VERTICES)
		throw Exception(
			"A polygon can have at most %d points; its hull has %d.", PolygonShape::MAX_VERTICES, (int) hull.size());
	const int n = (int) hull.size();
	for (int j = 0; j < n; j++)
		vertices[n - 1 - j].Set((float) hull[j].x, (float) hull[j].y);
	return new PolygonShape(body, vertices, n);
}

} // box2d
} // physics
} // kivo
