#ifndef KIVO_PHYSICS_BOX2D_SHAPE_H
#define KIVO_PHYSICS_BOX2D_SHAPE_H

#include "common/Reference.h"
#include "modules/physics/Shape.h"

#include <box2d/box2d.h>

struct lua_State;

namespace kivo
{
namespace physics
{
namespace box2d
{

class Body;
class WorldLock;

// A shape attached to a body: one library fixture, the body (retained) and
// one Lua value of user data handed to collision callbacks. The fixture's
// user data points at this object. Every member but the destructor is
// called with the world's lock held (getLock()); the destructor takes it
// itself.
class Shape : public physics::Shape
{
public:
	// The collision filter every new shape starts with, and the material.
	static const float DEFAULT_FRICTION;
	static const float DEFAULT_RESTITUTION;
	static const float DEFAULT_DENSITY;

	virtual ~Shape();

	int getType() const;
	void setFriction(float friction);
	void setRestitution(float restitution);
	void setDensity(float density);
	void setSensor(bool sensor);
	float getFriction() const;
	float getRestitution() const;
	float getDensity() const;
	Body *getBody() const;
	bool isSensor() const;
	// Point and segment in pixels.
	bool testPoint(float x, float y) const;
	// The segment's arguments at 1 to 4 (numbers): pushes fraction, nx, ny
	// on a hit.
	int testSegment(lua_State *L);
	// category, mask, group.
	void setFilterData(const int *v);
	void getFilterData(int *v) const;
	// Bit words of categories: those the shape is in, and those it does not
	// collide with.
	void setCategory(uint16 bits);
	uint16 getCategory() const;
	void setMask(uint16 bits);
	uint16 getMask() const;
	// Makes data the user data and gives back the one it replaces (either
	// may be null), for the caller to delete without the lock.
	Reference *setData(Reference *data);
	// Pushes the user data, or nil; L must have room for one value.
	void pushData(lua_State *L);
	// In pixels, as the library computes it.
	b2AABB getBoundingBox() const;
	int getGroupIndex() const;
	void setGroupIndex(int index);

	WorldLock *getLock() const;
	b2Fixture *getFixture() const;

protected:
	explicit Shape(Body *body);
	// Creates the fixture from def (library units): the body keeps the mass
	// it had. Throws Exception while the world steps.
	void create(b2FixtureDef &def);
	// A fixture definition with the starting material and filter.
	static b2FixtureDef defaultDef();

	Body *body;
	b2Fixture *fixture;

private:
	void setFilter(const b2Filter &filter);

	Reference *data;
};

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_SHAPE_H
