#include "modules/physics/box2d/PolygonShape.h"

#include "common/Exception.h"
#include "common/binding.h"
#include "modules/physics/box2d/Body.h"
#include "modules/physics/box2d/World.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

// Fills polygon with the vertices (library units) in their own order. The
// library's own Set() would re-hull them from another starting point and
// abort on a polygon without area; this computes the same normals and
// centroid after checking what the library asserts.
static void setVertices(b2PolygonShape &polygon, const b2Vec2 *vertices, int count)
{
	if (count < 3 || count > b2_maxPolygonVertices)
		throw Exception("A polygon must have 3 to %d points.", b2_maxPolygonVertices);
	polygon.m_count = count;
	for (int i = 0; i < count; i++)
		polygon.m_vertices[i] = vertices[i];
	for (int i = 0; i < count; i++)
	{
		b2Vec2 edge = vertices[i + 1 < count ? i + 1 : 0] - vertices[i];
		if (!(edge.LengthSquared() > b2_epsilon * b2_epsilon))
			throw Exception("A polygon must not have two points at one place.");
		polygon.m_normals[i] = b2Cross(edge, 1.0f);
		polygon.m_normals[i].Normalize();
	}

	// Triangles fanned out from the first vertex, as the library's mass
	// computation does; it asserts the same area.
	const b2Vec2 s = vertices[0];
	const float inv3 = 1.0f / 3.0f;
	b2Vec2 c(0.0f, 0.0f);
	float area = 0.0f;
	for (int i = 0; i < count; i++)
	{
		b2Vec2 p1 = vertices[0] - s;
		b2Vec2 p2 = vertices[i] - s;
		b2Vec2 p3 = (i + 1 < count ? vertices[i + 1] : vertices[0]) - s;
		float triangle = 0.5f * b2Cross(p2 - p1, p3 - p1);
		area += triangle;
		c += triangle * inv3 * (p1 + p2 + p3);
	}
	if (!(area > b2_epsilon))
		throw Exception("A polygon must have an area and run counter-clockwise.");
	polygon.m_centroid = (1.0f / area) * c + s;
	polygon.m_radius = b2_polygonRadius;
	if (!polygon.Validate())
		throw Exception("A polygon must be convex.");
}

PolygonShape::PolygonShape(Body *body, float x, float y, float w, float h, float angle)
	: Shape(body)
{
	World *world = body->getWorld();
	const float hx = world->scaleDown(w / 2.0f);
	const float hy = world->scaleDown(h / 2.0f);
	if (!(hx > 0.0f && hy > 0.0f))
		throw Exception("A rectangle's width and height must be positive.");
	b2PolygonShape box;
	box.SetAsBox(hx, hy, world->scaleDown(b2Vec2(x, y)), angle);
	// Checked as any polygon: a box too small for the library has no area.
	b2Vec2 corners[4];
	for (int i = 0; i < 4; i++)
		corners[i] = box.m_vertices[i];
	setVertices(box, corners, 4);
	b2FixtureDef def = defaultDef();
	def.shape = &box;
	create(def);
}

PolygonShape::PolygonShape(Body *body, const b2Vec2 *vertices, int count)
	: Shape(body)
{
	World *world = body->getWorld();
	b2Vec2 scaled[b2_maxPolygonVertices];
	if (count < 3 || count > b2_maxPolygonVertices)
		throw Exception("A polygon must have 3 to %d points.", b2_maxPolygonVertices);
	for (int i = 0; i < count; i++)
		scaled[i] = world->scaleDown(vertices[i]);
	b2PolygonShape polygon;
	setVertices(polygon, scaled, count);
	b2FixtureDef def = defaultDef();
	def.shape = &polygon;
	create(def);
}

int PolygonShape::getPoints(lua_State *L)
{
	const b2PolygonShape *p = static_cast<const b2PolygonShape *>(fixture->GetShape());
	World *world = body->getWorld();
	for (int i = 0; i < p->m_count; i++)
	{
		b2Vec2 v = world->scaleUp(body->getBody()->GetWorldPoint(p->m_vertices[i]));
		lua_pushnumber(L, v.x);
		lua_pushnumber(L, v.y);
	}
	return 2 * p->m_count;
}

} // box2d
} // physics
} // kivo
