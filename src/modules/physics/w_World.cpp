#include "modules/physics/w_World.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

World *luax_checkworld(lua_State *L, int idx)
{
	return luax_checktype<World>(L, idx, "World", PHYSICS_WORLD_T);
}

static int w_World_update(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	float dt = luax_checkunsignedfloat(L, 2);
	lua_settop(L, 1);
	bool ok = true;
	luax_catchexcept(L, [&]() { ok = t->update(L, dt); });
	if (!ok)
		return lua_error(L);
	return 0;
}

// The members that read their own arguments, after the World is removed.
template <int (World::*f)(lua_State *)>
static int w_World_stack(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	lua_remove(L, 1);
	return (t->*f)(L);
}

static int w_World_setGravity(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	float x = luax_checkfloat(L, 2);
	float y = luax_checkfloat(L, 3);
	t->setGravity(x, y);
	return 0;
}

static int w_World_setAllowSleep(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	t->setAllowSleep(luax_toboolean(L, 2));
	return 0;
}

static int w_World_isAllowSleep(lua_State *L)
{
	luax_pushboolean(L, luax_checkworld(L, 1)->isAllowSleep());
	return 1;
}

template <int (World::*get)()>
static int w_World_count(lua_State *L)
{
	lua_pushinteger(L, (luax_checkworld(L, 1)->*get)());
	return 1;
}

static int w_World_setMeter(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	int meter = luax_checkint(L, 2);
	luax_catchexcept(L, [&]() { t->setMeter(meter); });
	return 0;
}

static int w_World_getMeter(lua_State *L)
{
	lua_pushinteger(L, luax_checkworld(L, 1)->getMeter());
	return 1;
}

static const luaL_Reg functions[] =
{
	{"update", w_World_update},
	{"setCallbacks", w_World_stack<&World::setCallbacks>},
	{"getCallbacks", w_World_stack<&World::getCallbacks>},
	{"setGravity", w_World_setGravity},
	{"getGravity", w_World_stack<&World::getGravity>},
	{"setAllowSleep", w_World_setAllowSleep},
	{"isAllowSleep", w_World_isAllowSleep},
	{"getBodyCount", w_World_count<&World::getBodyCount>},
	{"getJointCount", w_World_count<&World::getJointCount>},
	{"setMeter", w_World_setMeter},
	{"getMeter", w_World_getMeter},
	{nullptr, nullptr}
};

int luaopen_world(lua_State *L)
{
	return luax_register_type(L, "World", functions);
}

} // box2d
} // physics
} // kivo
