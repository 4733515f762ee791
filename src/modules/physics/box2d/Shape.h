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

// A shape attached to a body: one library fixture, the body (retained) and
// one Lua value of user data handed to collision callbacks. The fixture's
// user data points at this object.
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
	// The segment's arguments at 1 to 4: pushes fraction, nx, ny on a hit.
	int testSegment(lua_State *L);
	// category, mask, group.
	void setFilterData(const int *v);
	void getFilterData(int *v) const;
	int setCategory(lua_State *L);
	int getCategory(lua_State *L);
	int setMask(lua_State *L);
	int getMask(lua_State *L);
	// The value at 1 (nil included) becomes the user data.
	int setData(lua_State *L);
	int getData(lua_State *L);
	// Pushes the user data, or nil.
	void pushData(lua_State *L);
	int getBoundingBox(lua_State *L);
	int getGroupIndex() const;
	void setGroupIndex(int index);

	// The category numbers 1 to 16 at 1 to the top as a bit word; raises a
	// Lua error for any other value.
	static uint16 getBits(lua_State *L);
	// Pushes the category number of every set bit, ascending.
	static int pushBits(lua_State *L, uint16 bits);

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
