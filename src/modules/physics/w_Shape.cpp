/*
 * Binds to Lua the methods shared by all shapes. A typical method checks the shape and its
 * arguments, runs one Shape member through luax_locked or luax_lockedvalue, and pushes the result
 * once the lock is let go. Templates over member pointers make the plain number and bit set
 * methods, so the function table picks the member and, for setters, the argument check. Some
 * methods remove the shape from the stack first, so that their other arguments start at index 1.
 * The table also serves the polygon shape binding.
 */
#include "modules/physics/w_Shape.h"

#include "modules/physics/box2d/Body.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

Shape *luax_checkshape(lua_State *L, int idx)
{
	return luax_checktype<Shape>(L, idx, "Shape", PHYSICS_SHAPE_T);
}

// Every call on a shape runs under its world's lock.

static int w_Shape_getType(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	const char *name = "";
	physics::Shape::getConstant((physics::Shape::Type) luax_lockedvalue(L, t, [&]() { return t->getType(); }), name);
	lua_pushstring(L, name);
	return 1;
}

// check is a template argument so that each property brings its own range: the table pairs
// friction and density with the unsigned check and restitution with the one that is not.
template <void (Shape::*set)(float), float (*check)(lua_State *, int)>
static int w_Shape_setNumber(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	float v = check(L, 2);
	luax_locked(L, t, [&]() { (t->*set)(v); });
	return 0;
}

template <float (Shape::*get)() const>
static int w_Shape_number(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	lua_pushnumber(L, luax_lockedvalue(L, t, [&]() { return (t->*get)(); }));
	return 1;
}

static int w_Shape_setSensor(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	bool sensor = luax_toboolean(L, 2);
	luax_locked(L, t, [&]() { t->setSensor(sensor); });
	return 0;
}

static int w_Shape_isSensor(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	luax_pushboolean(L, luax_lockedvalue(L, t, [&]() { return t->isSensor(); }));
	return 1;
}

static int w_Shape_getBody(lua_State *L)
{
	Body *body = luax_checkshape(L, 1)->getBody();
	luax_pushretained(L, "Body", PHYSICS_BODY_T, body);
	return 1;
}

static int w_Shape_testPoint(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	float x = luax_checkboundedfloat(L, 2);
	float y = luax_checkboundedfloat(L, 3);
	luax_pushboolean(L, luax_lockedvalue(L, t, [&]() { return t->testPoint(x, y); }));
	return 1;
}

static int w_Shape_testSegment(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	lua_remove(L, 1);
	luax_assert_argc(L, 4, 4);
	// Checked here, so the shape reads only good numbers.
	for (int i = 1; i <= 4; i++)
		lua_pushnumber(L, luax_checkboundedfloat(L, i));
	// The originals are at 1 to 4 and the checked copies at 5 to 8. Each replace pops the top, so
	// 8 goes to 4, 7 to 3, 6 to 2 and 5 to 1, which keeps the order and leaves just four numbers.
	lua_replace(L, 4);
	lua_replace(L, 3);
	lua_replace(L, 2);
	lua_replace(L, 1);
	int results = 0;
	luax_locked(L, t, [&]() { results = t->testSegment(L); });
	return results;
}

static int w_Shape_setFilterData(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	int v[3];
	// Arguments 2, 3 and 4 fill v[0] to v[2]; getFilterData returns them in the same order.
	for (int i = 0; i < 3; i++)
		v[i] = luax_checkint(L, i + 2);
	luax_locked(L, t, [&]() { t->setFilterData(v); });
	return 0;
}

static int w_Shape_getFilterData(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	int v[3];
	luax_locked(L, t, [&]() { t->getFilterData(v); });
	for (int i = 0; i < 3; i++)
		lua_pushinteger(L, v[i]);
	return 3;
}

// Pushes the category number of every set bit, ascending.
static int pushBits(lua_State *L, uint16 bits)
{
	// For bits = 5, bits 0 and 2 are set, so 1 and 3 are pushed and the count is 2. At most 16
	// numbers are pushed, which fits the 20 free slots Lua guarantees a C function.
	int count = 0;
	for (int i = 0; i < 16; i++)
	{
		if (bits & (1u << i))
		{
			lua_pushinteger(L, i + 1);
			count++;
		}
	}
	return count;
}

// setCategory and setMask: the category numbers 1 to 16 after the shape.
template <void (Shape::*set)(uint16)>
static int w_Shape_setBits(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	lua_remove(L, 1);
	// Sixteen categories fill a uint16 exactly, so the cast drops nothing.
	uint16 bits = (uint16) luax_checkbitset(L, 1, 16, "Values must be in range 1-16.");
	luax_locked(L, t, [&]() { (t->*set)(bits); });
	return 0;
}

template <uint16 (Shape::*get)() const>
static int w_Shape_bits(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	lua_remove(L, 1);
	return pushBits(L, luax_lockedvalue(L, t, [&]() { return (t->*get)(); }));
}

static int w_Shape_setData(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	lua_remove(L, 1);
	luax_assert_argc(L, 1, 1);
	// The value is taken, and the replaced one let go, without the lock:
	// both are calls into Lua.
	Reference *data = new (std::nothrow) Reference();
	// The nothrow form turns a failed allocation into a Lua error, so no C++ exception travels
	// through Lua's own frames.
	if (data == nullptr)
		return luaL_error(L, "Out of memory.");
	data->ref(L);
	Reference *replaced = nullptr;
	luax_locked(L, t, [&]() { replaced = t->setData(data); });
	// setData hands the earlier Reference back and this function then owns it. Deleting null does
	// nothing.
	delete replaced;
	return 0;
}

static int w_Shape_getData(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	lua_remove(L, 1);
	luax_assert_argc(L, 0, 0);
	luax_locked(L, t, [&]() { t->pushData(L); });
	return 1;
}

static int w_Shape_getBoundingBox(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	lua_remove(L, 1);
	luax_assert_argc(L, 0, 0);
	b2AABB bb;
	bb.lowerBound.SetZero();
	bb.upperBound.SetZero();
	luax_locked(L, t, [&]() { bb = t->getBoundingBox(); });
	// Corners as x, y pairs, counterclockwise when y points up, from the lowest x and highest y. A
	// box from (0, 0) to (2, 1) gives 0, 1, 0, 0, 2, 0, 2, 1.
	const float corners[] = {
		bb.lowerBound.x,
		bb.upperBound.y,
		bb.lowerBound.x,
		bb.lowerBound.y,
		bb.upperBound.x,
		bb.lowerBound.y,
		bb.upperBound.x,
		bb.upperBound.y,
	};
	for (float c : corners)
		lua_pushnumber(L, c);
	return 8;
}

static int w_Shape_getGroupIndex(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	lua_pushinteger(L, luax_lockedvalue(L, t, [&]() { return t->getGroupIndex(); }));
	return 1;
}

static int w_Shape_setGroupIndex(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	int index = luax_checkint(L, 2);
	luax_locked(L, t, [&]() { t->setGroupIndex(index); });
	return 0;
}

// Asks for the Shape flags only, since polygon shapes register this same method.
static int w_Shape_destroy(lua_State *L)
{
	return luax_destroyhandle(L, "Shape", PHYSICS_SHAPE_T);
}

// Not static, because the polygon binding registers it too. A const object needs an extern
// declaration to be visible there.
const luaL_Reg w_Shape_functions[] = {
	{"getType", w_Shape_getType},
	{"setFriction", w_Shape_setNumber<&Shape::setFriction, luax_checkunsignedboundedfloat>},
	{"setRestitution", w_Shape_setNumber<&Shape::setRestitution, luax_checkboundedfloat>},
	{"setDensity", w_Shape_setNumber<&Shape::setDensity, luax_checkunsignedboundedfloat>},
	{"setSensor", w_Shape_setSensor},
	{"getFriction", w_Shape_number<&Shape::getFriction>},
	{"getRestitution", w_Shape_number<&Shape::getRestitution>},
	{"getDensity", w_Shape_number<&Shape::getDensity>},
	{"getBody", w_Shape_getBody},
	{"isSensor", w_Shape_isSensor},
	{"testPoint", w_Shape_testPoint},
	{"testSegment", w_Shape_testSegment},
	{"setFilterData", w_Shape_setFilterData},
	{"getFilterData", w_Shape_getFilterData},
	{"setCategory", w_Shape_setBits<&Shape::setCategory>},
	{"getCategory", w_Shape_bits<&Shape::getCategory>},
	{"setMask", w_Shape_setBits<&Shape::setMask>},
	{"getMask", w_Shape_bits<&Shape::getMask>},
	{"setData", w_Shape_setData},
	{"getData", w_Shape_getData},
	{"getBoundingBox", w_Shape_getBoundingBox},
	{"getGroupIndex", w_Shape_getGroupIndex},
	{"setGroupIndex", w_Shape_setGroupIndex},
	{"destroy", w_Shape_destroy},
	{nullptr, nullptr},
};

int luaopen_shape(lua_State *L)
{
	return luax_register_type(L, "Shape", w_Shape_functions);
}

} // box2d
} // physics
} // kivo
