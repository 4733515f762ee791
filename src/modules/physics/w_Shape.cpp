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

static int w_Shape_getType(lua_State *L)
{
	const char *name = "";
	physics::Shape::getConstant((physics::Shape::Type) luax_checkshape(L, 1)->getType(), name);
	lua_pushstring(L, name);
	return 1;
}

template <void (Shape::*set)(float), float (*check)(lua_State *, int)>
static int w_Shape_setNumber(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	(t->*set)(check(L, 2));
	return 0;
}

template <float (Shape::*get)() const>
static int w_Shape_number(lua_State *L)
{
	lua_pushnumber(L, (luax_checkshape(L, 1)->*get)());
	return 1;
}

static int w_Shape_setSensor(lua_State *L)
{
	luax_checkshape(L, 1)->setSensor(luax_toboolean(L, 2));
	return 0;
}

static int w_Shape_isSensor(lua_State *L)
{
	luax_pushboolean(L, luax_checkshape(L, 1)->isSensor());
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
	float x = luax_checkfloat(L, 2);
	float y = luax_checkfloat(L, 3);
	luax_pushboolean(L, t->testPoint(x, y));
	return 1;
}

static int w_Shape_testSegment(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	lua_remove(L, 1);
	luax_assert_argc(L, 4, 4);
	// Checked here, so the shape reads only good numbers.
	for (int i = 1; i <= 4; i++)
		lua_pushnumber(L, luax_checkfloat(L, i));
	lua_replace(L, 4);
	lua_replace(L, 3);
	lua_replace(L, 2);
	lua_replace(L, 1);
	return t->testSegment(L);
}

static int w_Shape_setFilterData(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	int v[3];
	for (int i = 0; i < 3; i++)
		v[i] = luax_checkint(L, i + 2);
	t->setFilterData(v);
	return 0;
}

static int w_Shape_getFilterData(lua_State *L)
{
	int v[3];
	luax_checkshape(L, 1)->getFilterData(v);
	for (int i = 0; i < 3; i++)
		lua_pushinteger(L, v[i]);
	return 3;
}

// The members that read their own arguments, after the shape is removed.
template <int (Shape::*f)(lua_State *)>
static int w_Shape_stack(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	lua_remove(L, 1);
	return (t->*f)(L);
}

static int w_Shape_getGroupIndex(lua_State *L)
{
	lua_pushinteger(L, luax_checkshape(L, 1)->getGroupIndex());
	return 1;
}

static int w_Shape_setGroupIndex(lua_State *L)
{
	Shape *t = luax_checkshape(L, 1);
	t->setGroupIndex(luax_checkint(L, 2));
	return 0;
}

static int w_Shape_destroy(lua_State *L)
{
	return luax_destroyhandle(L, "Shape", PHYSICS_SHAPE_T);
}

const luaL_Reg w_Shape_functions[] =
{
	{"getType", w_Shape_getType},
	{"setFriction", w_Shape_setNumber<&Shape::setFriction, luax_checkunsignedfloat>},
	{"setRestitution", w_Shape_setNumber<&Shape::setRestitution, luax_checkfloat>},
	{"setDensity", w_Shape_setNumber<&Shape::setDensity, luax_checkunsignedfloat>},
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
	{"setCategory", w_Shape_stack<&Shape::setCategory>},
	{"getCategory", w_Shape_stack<&Shape::getCategory>},
	{"setMask", w_Shape_stack<&Shape::setMask>},
	{"getMask", w_Shape_stack<&Shape::getMask>},
	{"setData", w_Shape_stack<&Shape::setData>},
	{"getData", w_Shape_stack<&Shape::getData>},
	{"getBoundingBox", w_Shape_stack<&Shape::getBoundingBox>},
	{"getGroupIndex", w_Shape_getGroupIndex},
	{"setGroupIndex", w_Shape_setGroupIndex},
	{"destroy", w_Shape_destroy},
	{nullptr, nullptr}
};

int luaopen_shape(lua_State *L)
{
	return luax_register_type(L, "Shape", w_Shape_functions);
}

} // box2d
} // physics
} // kivo
