/*
 * Exposes the physics body to Lua as a table of C functions, most of them instantiated from a few
 * templates that take a Body member pointer. A call runs in a fixed order: fetch the body from
 * argument 1, check the remaining arguments, call the body inside luax_locked or luax_lockedvalue,
 * then push any results once that call has returned. The order matters because a failed check
 * raises a Lua error, whose longjmp would skip an unlock. destroy differs and goes straight to
 * luax_destroyhandle. luaopen_body registers the table.
 */
#include "modules/physics/w_Body.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

Body *luax_checkbody(lua_State *L, int idx)
{
	return luax_checktype<Body>(L, idx, "Body", PHYSICS_BODY_T);
}

// The shapes of most methods, each checking its numbers the same way and
// calling the body under its world's lock.

template <typename Get>
static int pushNumber(lua_State *L, Get get)
{
	Body *t = luax_checkbody(L, 1);
	// The getter's result comes back as a C++ value first, so the Lua stack is touched only after
	// the locked call is over.
	lua_pushnumber(L, luax_lockedvalue(L, t, [&]() { return get(t); }));
	return 1;
}

// The getter is a template argument, not a run-time one, so each instantiation is a plain
// lua_CFunction that can sit in the table.
template <float (Body::*get)()>
static int w_Body_number(lua_State *L)
{
	return pushNumber(L, [](Body *t) { return (t->*get)(); });
}

// Needed beside w_Body_number because a pointer to a const member function has a different type
// and would not match that template's parameter: getMass goes here, getX there.
template <float (Body::*get)() const>
static int w_Body_constNumber(lua_State *L)
{
	return pushNumber(L, [](Body *t) { return (t->*get)(); });
}

template <void (Body::*get)(float &, float &)>
static int w_Body_pair(lua_State *L)
{
	Body *t = luax_checkbody(L, 1);
	float x = 0.0f, y = 0.0f;
	luax_locked(L, t, [&]() { (t->*get)(x, y); });
	lua_pushnumber(L, x);
	lua_pushnumber(L, y);
	return 2;
}

template <void (Body::*convert)(float, float, float &, float &)>
static int w_Body_convert(lua_State *L)
{
	Body *t = luax_checkbody(L, 1);
	float x = luax_checkboundedfloat(L, 2);
	float y = luax_checkboundedfloat(L, 3);
	// The results get their own variables: convert writes them by reference, and sharing x and y
	// would let it overwrite an input it still has to read.
	float ox = 0.0f, oy = 0.0f;
	luax_locked(L, t, [&]() { (t->*convert)(x, y, ox, oy); });
	lua_pushnumber(L, ox);
	lua_pushnumber(L, oy);
	return 2;
}

// A setter of one number; check reads it (any number, or none negative).
template <void (Body::*set)(float), float (*check)(lua_State *, int)>
static int w_Body_setNumber(lua_State *L)
{
	Body *t = luax_checkbody(L, 1);
	// The range rule is picked per table entry: the two damping setters pass
	// luax_checkunsignedboundedfloat, the others luax_checkboundedfloat.
	float v = check(L, 2);
	luax_locked(L, t, [&]() { (t->*set)(v); });
	return 0;
}

template <void (Body::*set)(float, float)>
static int w_Body_setPair(lua_State *L)
{
	Body *t = luax_checkbody(L, 1);
	float x = luax_checkboundedfloat(L, 2);
	float y = luax_checkboundedfloat(L, 3);
	luax_locked(L, t, [&]() { (t->*set)(x, y); });
	return 0;
}

template <typename Get>
static int pushFlag(lua_State *L, Get get)
{
	Body *t = luax_checkbody(L, 1);
	luax_pushboolean(L, luax_lockedvalue(L, t, [&]() { return get(t); }));
	return 1;
}

template <bool (Body::*get)() const>
static int w_Body_flag(lua_State *L)
{
	return pushFlag(L, [](Body *t) { return (t->*get)(); });
}

template <void (Body::*set)(bool)>
static int w_Body_setFlag(lua_State *L)
{
	Body *t = luax_checkbody(L, 1);
	bool flag = luax_toboolean(L, 2);
	luax_locked(L, t, [&]() { (t->*set)(flag); });
	return 0;
}

template <void (Body::*f)()>
static int w_Body_action(lua_State *L)
{
	Body *t = luax_checkbody(L, 1);
	luax_locked(L, t, [&]() { (t->*f)(); });
	return 0;
}

// applyForce and applyImpulse: a vector at the centre of mass, or at a
// world point.
template <void (Body::*atCenter)(float, float), void (Body::*atPoint)(float, float, float, float)>
static int w_Body_apply(lua_State *L)
{
	Body *t = luax_checkbody(L, 1);
	float x = luax_checkboundedfloat(L, 2);
	float y = luax_checkboundedfloat(L, 3);
	int top = lua_gettop(L);
	// The argument count, body included, picks the overload: body:applyForce(10, 0) gives 3 and
	// acts at the centre, body:applyForce(10, 0, 5, 5) gives 5 and acts at the point (5, 5). An
	// explicit trailing nil counts too, so body:applyForce(10, 0, nil) gives 4 and ends in the
	// error.
	if (top == 3)
		luax_locked(L, t, [&]() { (t->*atCenter)(x, y); });
	else if (top == 5)
	{
		float rx = luax_checkboundedfloat(L, 4);
		float ry = luax_checkboundedfloat(L, 5);
		luax_locked(L, t, [&]() { (t->*atPoint)(x, y, rx, ry); });
	}
	else
		return luaL_error(L, "Wrong number of parameters.");
	return 0;
}

// w_Body_flag accepts only const getters; calling getAllowSleeping by name in a lambda works
// whatever its constness.
static int w_Body_getAllowSleeping(lua_State *L)
{
	return pushFlag(L, [](Body *t) { return t->getAllowSleeping(); });
}

// The setter templates handle at most two numbers, so the four here are read one by one and passed
// on in Lua's order: x, y, m, i.
static int w_Body_setMass(lua_State *L)
{
	Body *t = luax_checkbody(L, 1);
	float x = luax_checkboundedfloat(L, 2);
	float y = luax_checkboundedfloat(L, 3);
	float m = luax_checkboundedfloat(L, 4);
	float i = luax_checkboundedfloat(L, 5);
	luax_locked(L, t, [&]() { t->setMass(x, y, m, i); });
	return 0;
}

static int w_Body_destroy(lua_State *L)
{
	return luax_destroyhandle(L, "Body", PHYSICS_BODY_T);
}

// Where a Body method is overloaded, as applyForce is, the template's parameter types select the
// overload, so the same name can stand twice in one entry. The null pair marks the end and must
// stay last.
static const luaL_Reg functions[] = {
	{"getX", w_Body_number<&Body::getX>},
	{"getY", w_Body_number<&Body::getY>},
	{"getAngle", w_Body_number<&Body::getAngle>},
	{"getPosition", w_Body_pair<&Body::getPosition>},
	{"getLinearVelocity", w_Body_pair<&Body::getLinearVelocity>},
	{"getWorldCenter", w_Body_pair<&Body::getWorldCenter>},
	{"getLocalCenter", w_Body_pair<&Body::getLocalCenter>},
	{"getAngularVelocity", w_Body_constNumber<&Body::getAngularVelocity>},
	{"getMass", w_Body_constNumber<&Body::getMass>},
	{"getInertia", w_Body_constNumber<&Body::getInertia>},
	{"getAngularDamping", w_Body_constNumber<&Body::getAngularDamping>},
	{"getLinearDamping", w_Body_constNumber<&Body::getLinearDamping>},
	{"applyImpulse", w_Body_apply<&Body::applyImpulse, &Body::applyImpulse>},
	{"applyTorque", w_Body_setNumber<&Body::applyTorque, luax_checkboundedfloat>},
	{"applyForce", w_Body_apply<&Body::applyForce, &Body::applyForce>},
	{"setX", w_Body_setNumber<&Body::setX, luax_checkboundedfloat>},
	{"setY", w_Body_setNumber<&Body::setY, luax_checkboundedfloat>},
	{"setLinearVelocity", w_Body_setPair<&Body::setLinearVelocity>},
	{"setAngle", w_Body_setNumber<&Body::setAngle, luax_checkboundedfloat>},
	{"setAngularVelocity", w_Body_setNumber<&Body::setAngularVelocity, luax_checkboundedfloat>},
	{"setPosition", w_Body_setPair<&Body::setPosition>},
	{"setMassFromShapes", w_Body_action<&Body::setMassFromShapes>},
	{"setMass", w_Body_setMass},
	{"setInertia", w_Body_setNumber<&Body::setInertia, luax_checkboundedfloat>},
	{"setAngularDamping", w_Body_setNumber<&Body::setAngularDamping, luax_checkunsignedboundedfloat>},
	{"setLinearDamping", w_Body_setNumber<&Body::setLinearDamping, luax_checkunsignedboundedfloat>},
	{"getWorldPoint", w_Body_convert<&Body::getWorldPoint>},
	{"getWorldVector", w_Body_convert<&Body::getWorldVector>},
	{"getLocalPoint", w_Body_convert<&Body::getLocalPoint>},
	{"getLocalVector", w_Body_convert<&Body::getLocalVector>},
	{"getLinearVelocityFromWorldPoint", w_Body_convert<&Body::getLinearVelocityFromWorldPoint>},
	{"getLinearVelocityFromLocalPoint", w_Body_convert<&Body::getLinearVelocityFromLocalPoint>},
	{"isBullet", w_Body_flag<&Body::isBullet>},
	{"setBullet", w_Body_setFlag<&Body::setBullet>},
	{"isStatic", w_Body_flag<&Body::isStatic>},
	{"isDynamic", w_Body_flag<&Body::isDynamic>},
	{"isFrozen", w_Body_flag<&Body::isFrozen>},
	{"isSleeping", w_Body_flag<&Body::isSleeping>},
	{"setAllowSleeping", w_Body_setFlag<&Body::setAllowSleeping>},
	{"getAllowSleeping", w_Body_getAllowSleeping},
	{"putToSleep", w_Body_action<&Body::putToSleep>},
	{"wakeUp", w_Body_action<&Body::wakeUp>},
	{"setFixedRotation", w_Body_setFlag<&Body::setFixedRotation>},
	{"getFixedRotation", w_Body_flag<&Body::getFixedRotation>},
	{"destroy", w_Body_destroy},
	{nullptr, nullptr},
};

int luaopen_body(lua_State *L)
{
	return luax_register_type(L, "Body", functions);
}

} // box2d
} // physics
} // kivo
