/*
 * Exposes World to Lua: a function takes the world from argument 1, reads its other arguments,
 * then calls the world. Getters and setters make that call inside luax_locked or luax_lockedvalue,
 * after the arguments are checked, so a bad argument raises its error before the lock is taken.
 * update and the queries run Lua functions meanwhile, so they skip those helpers and get false
 * back when a callback fails, which they turn into lua_error.
 */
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

// The world takes its lock itself, letting it go while the callbacks run.
static int w_World_update(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	float dt = luax_checkunsignedboundedfloat(L, 2);
	// Drops dt and any surplus arguments; if update returns false, lua_error raises whatever value
	// is then on top.
	lua_settop(L, 1);
	bool ok = true;
	luax_catchexcept(L, [&]() { ok = t->update(L, dt); });
	// Raised out here because lua_error does not return: jumping from inside the lambda would cut
	// luax_catchexcept short.
	if (!ok)
		return lua_error(L);
	return 0;
}

static int w_World_setCallbacks(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	// With the world gone, callback i sits at stack index i + 1 and n counts callbacks alone.
	lua_remove(L, 1);
	luax_assert_argc(L, 1, World::CALLBACKS);
	const int n = lua_gettop(L);
	// The references are made and the replaced ones deleted without the
	// lock: both are calls into Lua. luax_refif pops the value, so they are
	// made from the top down.
	Reference *made[World::CALLBACKS] = {};
	// Given two functions, made[1] takes the top one and made[0] the one below, matching argument
	// order.
	for (int i = n - 1; i >= 0; i--)
		made[i] = luax_refif(L, LUA_TFUNCTION);
	Reference *replaced[World::CALLBACKS] = {};
	luax_locked(L, t, [&]() { t->setCallbacks(0, n, made, replaced); });
	for (int i = 0; i < n; i++)
		delete replaced[i];
	return 0;
}

static int w_World_getCallbacks(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	lua_settop(L, 0);
	luax_locked(L, t, [&]() {
		for (int i = 0; i < World::CALLBACKS; i++)
			t->pushCallback(L, i);
	});
	// This count holds only while pushCallback pushes exactly one value per index, even for an
	// empty slot.
	return World::CALLBACKS;
}

static int w_World_setGravity(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	float x = luax_checkboundedfloat(L, 2);
	float y = luax_checkboundedfloat(L, 3);
	luax_locked(L, t, [&]() { t->setGravity(x, y); });
	return 0;
}

static int w_World_getGravity(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	b2Vec2 g(0.0f, 0.0f);
	luax_locked(L, t, [&]() { g = t->getGravity(); });
	lua_pushnumber(L, g.x);
	lua_pushnumber(L, g.y);
	return 2;
}

static int w_World_setAllowSleep(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	bool allow = luax_toboolean(L, 2);
	luax_locked(L, t, [&]() { t->setAllowSleep(allow); });
	return 0;
}

static int w_World_isAllowSleep(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	luax_pushboolean(L, luax_lockedvalue(L, t, [&]() { return t->isAllowSleep(); }));
	return 1;
}

// Taking the getter as a template argument makes each instantiation a plain lua_CFunction, which
// the table below can hold directly.
template <int (World::*get)()>
static int w_World_count(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	lua_pushinteger(L, luax_lockedvalue(L, t, [&]() { return (t->*get)(); }));
	return 1;
}

static int w_World_setIterations(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	int velocity = luax_checkint(L, 2);
	int position = luax_checkint(L, 3);
	luax_locked(L, t, [&]() { t->setIterations(velocity, position); });
	return 0;
}

static int w_World_getIterations(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	int velocity = 0, position = 0;
	luax_locked(L, t, [&]() { t->getIterations(velocity, position); });
	lua_pushinteger(L, velocity);
	lua_pushinteger(L, position);
	return 2;
}

// The query's four numbers (pixels) at 2 to 5 and its function at 6, held
// as a reference while the world runs the query; the error of a call of the
// function is raised once the query has ended.
template <bool (World::*query)(lua_State *, Reference *, const float *)>
static int w_World_query(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	float v[4];
	for (int i = 0; i < 4; i++)
		v[i] = luax_checkboundedfloat(L, i + 2);
	// Checked before the reference exists, since a Lua error raised after that point would leak
	// it.
	luaL_checktype(L, 6, LUA_TFUNCTION);
	lua_settop(L, 6);
	Reference *callback = luax_refif(L, LUA_TFUNCTION);
	bool ok = true;
	char message[Exception::BUFFER_SIZE];
	const bool done = luax_try([&]() { ok = (t->*query)(L, callback, v); }, message);
	// Freed before either error is raised, as neither luax_error nor lua_error comes back here;
	// message keeps the exception's text until then.
	delete callback;
	if (!done)
		return luax_error(L, message);
	if (!ok)
		return lua_error(L);
	return 0;
}

static int w_World_setMeter(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	int meter = luax_checkint(L, 2);
	luax_locked(L, t, [&]() { t->setMeter(meter); });
	return 0;
}

static int w_World_getMeter(lua_State *L)
{
	World *t = luax_checkworld(L, 1);
	lua_pushinteger(L, luax_lockedvalue(L, t, [&]() { return t->getMeter(); }));
	return 1;
}

static const luaL_Reg functions[] = {
	{"update", w_World_update},
	{"setCallbacks", w_World_setCallbacks},
	{"getCallbacks", w_World_getCallbacks},
	{"setGravity", w_World_setGravity},
	{"getGravity", w_World_getGravity},
	{"setAllowSleep", w_World_setAllowSleep},
	{"isAllowSleep", w_World_isAllowSleep},
	{"getBodyCount", w_World_count<&World::getBodyCount>},
	{"getJointCount", w_World_count<&World::getJointCount>},
	{"setIterations", w_World_setIterations},
	{"getIterations", w_World_getIterations},
	{"rayCast", w_World_query<&World::rayCast>},
	{"queryBoundingBox", w_World_query<&World::queryBoundingBox>},
	{"setMeter", w_World_setMeter},
	{"getMeter", w_World_getMeter},
	{nullptr, nullptr},
};

int luaopen_world(lua_State *L)
{
	return luax_register_type(L, "World", functions);
}

} // box2d
} // physics
} // kivo
