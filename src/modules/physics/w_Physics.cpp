/*
 * Makes up the Lua module physics: constructors for worlds, bodies and shapes, the list of types
 * to register, and the entry point that hands both tables to luax_openmodule. A constructor reads
 * its arguments first and then makes the object in a lambda, which luax_pushnewin runs under the
 * lock of the owner's world. The joint constructors are in the same function table but are defined
 * beside their joint's methods. luax_destroyhandle is the common body of the handles' destroy
 * methods.
 */
#include "modules/physics/w_Physics.h"

#include "modules/physics/box2d/Physics.h"
#include "modules/physics/w_Body.h"
#include "modules/physics/w_CircleShape.h"
#include "modules/physics/w_Contact.h"
#include "modules/physics/w_Joint.h"
#include "modules/physics/w_PolygonShape.h"
#include "modules/physics/w_Shape.h"
#include "modules/physics/w_World.h"

namespace kivo
{
namespace physics
{

int luax_destroyhandle(lua_State *L, const char *name, TypeFlags flags)
{
	Proxy *p = luax_toproxy(L, 1);
	// Every bit of flags must be set in the handle, so one of another type is refused. A handle
	// emptied by an earlier destroy still passes and then skips the release below.
	if (p == nullptr || (p->flags & flags) != flags)
		return luax_typeerror(L, name);
	if (p->owned && p->object != nullptr)
	{
		// The handle is cleared before the release, so it no longer points at the object while the
		// release runs, and the reference is given up once only.
		Object *object = p->object;
		p->object = nullptr;
		luax_releaselocked(object);
	}
	return 0;
}

namespace box2d
{

// The one physics module of the process, shared by every Lua state.
static Physics *instance = nullptr;

static int w_newWorld(lua_State *L)
{
	if (lua_gettop(L) < 4)
		return luaL_error(L, "Incorrect number of parameters");
	float lx = luax_checkboundedfloat(L, 1);
	float ly = luax_checkboundedfloat(L, 2);
	float ux = luax_checkboundedfloat(L, 3);
	float uy = luax_checkboundedfloat(L, 4);
	float gx = luax_optboundedfloat(L, 5, 0.0f);
	float gy = luax_optboundedfloat(L, 6, 0.0f);
	bool sleep = luax_optboolean(L, 7, true);
	int meter = luax_optint(L, 8, 30);
	// No world exists yet whose lock could be taken, hence luax_pushnew here and luax_pushnewin in
	// the other constructors.
	luax_pushnew(
		L, "World", PHYSICS_WORLD_T, [&]() { return instance->newWorld(lx, ly, ux, uy, gx, gy, sleep, meter); });
	return 1;
}

static int w_newBody(lua_State *L)
{
	World *world = luax_checkworld(L, 1);
	float x = luax_optboundedfloat(L, 2, 0.0f);
	float y = luax_optboundedfloat(L, 3, 0.0f);
	float mass = luax_optboundedfloat(L, 4, 0.0f);
	float inertia = luax_optboundedfloat(L, 5, 0.0f);
	luax_pushnewin(L, "Body", PHYSICS_BODY_T, world, [&]() { return instance->newBody(world, x, y, mass, inertia); });
	return 1;
}

static int w_newCircleShape(lua_State *L)
{
	int top = lua_gettop(L);
	if (top != 2 && top != 4)
		return luaL_error(L, "Incorrect number of parameters");
	Body *body = luax_checkbody(L, 1);
	float x = 0.0f, y = 0.0f;
	if (top == 4)
	{
		x = luax_checkboundedfloat(L, 2);
		y = luax_checkboundedfloat(L, 3);
	}
	// The radius is the last argument: number 2 in (body, radius) and number 4 in (body, x, y,
	// radius).
	float radius = luax_checkboundedfloat(L, top);
	luax_pushnewin(
		L, "CircleShape", PHYSICS_CIRCLE_SHAPE_T, body, [&]() { return instance->newCircleShape(body, x, y, radius); });
	return 1;
}

static int w_newRectangleShape(lua_State *L)
{
	int top = lua_gettop(L);
	if (top != 3 && top != 5 && top != 6)
		return luaL_error(L, "Incorrect number of parameters");
	Body *body = luax_checkbody(L, 1);
	float x = 0.0f, y = 0.0f, angle = 0.0f;
	// Index of the width, with the height right after it. Three arguments put them at 2 and 3;
	// with five or six, x and y come first and move them to 4 and 5, and an angle may follow at 6.
	int size = 2;
	if (top >= 5)
	{
		x = luax_checkboundedfloat(L, 2);
		y = luax_checkboundedfloat(L, 3);
		size = 4;
		angle = luax_optboundedfloat(L, 6, 0.0f);
	}
	float w = luax_checkboundedfloat(L, size);
	float h = luax_checkboundedfloat(L, size + 1);
	luax_pushnewin(L, "PolygonShape", PHYSICS_POLYGON_SHAPE_T, body,
		[&]() { return instance->newRectangleShape(body, x, y, w, h, angle); });
	return 1;
}

// The most points newPolygonShape reads; their hull may have 8.
static const int MAX_POLYGON_POINTS = 1024;

static int w_newPolygonShape(lua_State *L)
{
	luax_assert_argc(L, 7);
	Body *body = luax_checkbody(L, 1);
	// Pairs are taken from the end, so with an odd count of coordinates the
	// first one (argument 2) is left out.
	const int top = lua_gettop(L);
	// Seven arguments give points = 3 and first = 2, so 2 to 7 are read. Eight also give 3 points,
	// but first = 3.
	const int points = (top - 1) / 2;
	const int first = top - 2 * points + 1;
	// Must come before the loop, which would otherwise write past the fixed array.
	if (points > MAX_POLYGON_POINTS)
		return luaL_error(L, "Too many points for a polygon.");
	float coordinates[2 * MAX_POLYGON_POINTS];
	for (int i = 0; i < 2 * points; i++)
		coordinates[i] = luax_checkboundedfloat(L, first + i);
	luax_pushnewin(L, "PolygonShape", PHYSICS_POLYGON_SHAPE_T, body,
		[&]() { return instance->newPolygonShape(body, coordinates, points); });
	return 1;
}

static const luaL_Reg functions[] = {
	{"newWorld", w_newWorld},
	{"newBody", w_newBody},
	{"newCircleShape", w_newCircleShape},
	{"newRectangleShape", w_newRectangleShape},
	{"newPolygonShape", w_newPolygonShape},
	{"newDistanceJoint", w_newDistanceJoint},
	{"newMouseJoint", w_newMouseJoint},
	{"newRevoluteJoint", w_newRevoluteJoint},
	{"newPrismaticJoint", w_newPrismaticJoint},
	{"newPulleyJoint", w_newPulleyJoint},
	{"newGearJoint", w_newGearJoint},
	{nullptr, nullptr},
};

static const lua_CFunction types[] = {
	luaopen_world,
	luaopen_contact,
	luaopen_body,
	luaopen_shape,
	luaopen_circleshape,
	luaopen_polygonshape,
	luaopen_joint,
	luaopen_mousejoint,
	luaopen_distancejoint,
	luaopen_prismaticjoint,
	luaopen_revolutejoint,
	luaopen_pulleyjoint,
	luaopen_gearjoint,
	nullptr,
};

} // box2d
} // physics
} // kivo

// The constructors call through instance without a null test, so it has to be set before Lua code
// can reach them.
extern "C" int luaopen_kivo_physics(lua_State *L)
{
	using namespace kivo;
	WrappedModule w;
	w.module = nullptr;
	w.name = "physics";
	w.flags = MODULE_T;
	w.functions = physics::box2d::functions;
	w.types = physics::box2d::types;
	return luax_openmodule(L, physics::box2d::instance, w);
}
