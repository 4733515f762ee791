#ifndef KIVO_PHYSICS_BOX2D_POLYGON_SHAPE_H
#define KIVO_PHYSICS_BOX2D_POLYGON_SHAPE_H

#include "modules/physics/box2d/Shape.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

class PolygonShape : public Shape
{
public:
	// The most vertices a polygon may have.
	static const int MAX_VERTICES = b2_maxPolygonVertices;

	// A box w by h centred at (x, y) in the body frame, turned by angle;
	// pixels. Both sizes must be positive (Exception otherwise).
	PolygonShape(Body *body, float x, float y, float w, float h, float angle);
	// A convex polygon, counter-clockwise with y up, in pixels; count 3 to
	// MAX_VERTICES. Throws Exception for one without area.
	PolygonShape(Body *body, const b2Vec2 *vertices, int count);

	// Pushes x, y of every vertex in world coordinates; L must have room
	// for 2 * MAX_VERTICES numbers.
	int getPoints(lua_State *L);
};

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_POLYGON_SHAPE_H
