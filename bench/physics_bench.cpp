// Physics benchmarks: scenes built and stepped through the Lua API of
// kivo.physics, beside the same scenes built and stepped directly on Box2D
// 2.4 as a hand-written program would.
//
//   boxes:   200 dynamic 20x20-pixel boxes in a 10-wide grid falling onto a
//            static floor, 600 steps of 1/60 s.
//   circles: a pile of 500 circles of radius 6 pixels dropped into a walled
//            pit, 600 steps, settling.
//   callbacks: the circle pile once settled, one step with a persist
//            callback set against one step without; the difference over the
//            contacts delivered is the cost of one callback.
//
// Both sides use the engine's settings: meter 30, gravity 300 pixels/s^2,
// friction 0.5, restitution 0.1, density 1, Step(dt, 10, 10). The Lua side
// runs in a Lua state of this process set up as the executable sets up its
// own, with os.clock; the native side uses clock(). Each round runs every
// scene once on each side; the medians of the rounds are printed.
//
//   kivo_physics_bench [rounds]
#include "common/StateMemory.h"
#include "common/rootloader.h"
#include "median.h"

#include <box2d/box2d.h>
#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace
{

const float METER = 30.0f;
const float GRAVITY = 300.0f / METER;
const float STEP = 1.0f / 60.0f;
const int STEPS = 600;

b2FixtureDef material(const b2Shape *shape)
{
	b2FixtureDef def;
	def.shape = shape;
	def.friction = 0.5f;
	def.restitution = 0.1f;
	def.density = 1.0f;
	return def;
}

void addBox(b2World &world, b2BodyType type, float x, float y, float w, float h)
{
	b2BodyDef bd;
	bd.type = type;
	bd.position.Set(x / METER, y / METER);
	b2Body *body = world.CreateBody(&bd);
	b2PolygonShape box;
	box.SetAsBox(w / 2 / METER, h / 2 / METER);
	b2FixtureDef fd = material(&box);
	body->CreateFixture(&fd);
}

void addPit(b2World &world)
{
	addBox(world, b2_staticBody, 0, 310, 700, 20);
	addBox(world, b2_staticBody, -350, 0, 20, 640);
	addBox(world, b2_staticBody, 350, 0, 20, 640);
}

double nativeBoxes()
{
	clock_t start = clock();
	b2World world(b2Vec2(0, GRAVITY));
	addBox(world, b2_staticBody, 0, 310, 1000, 20);
	for (int i = 0; i < 200; i++)
		addBox(world, b2_dynamicBody, (i % 10) * 25 - 112.5f, 250 - (i / 10) * 25, 20, 20);
	for (int i = 0; i < STEPS; i++)
		world.Step(STEP, 10, 10);
	return double(clock() - start) / CLOCKS_PER_SEC;
}

double nativeCircles()
{
	clock_t start = clock();
	b2World world(b2Vec2(0, GRAVITY));
	addPit(world);
	for (int i = 0; i < 500; i++)
	{
		b2BodyDef bd;
		bd.type = b2_dynamicBody;
		bd.position.Set(((i % 25) * 13 - 160 + (i / 25 % 2) * 6) / METER, (280 - (i / 25) * 13) / METER);
		b2Body *body = world.CreateBody(&bd);
		b2CircleShape circle;
		circle.m_radius = 6 / METER;
		b2FixtureDef fd = material(&circle);
		body->CreateFixture(&fd);
	}
	for (int i = 0; i < STEPS; i++)
		world.Step(STEP, 10, 10);
	return double(clock() - start) / CLOCKS_PER_SEC;
}

const char *LUA_SCENES = R"(
local P = kivo.physics
local function box(w, x, y, width, height, dynamic)
	local b = P.newBody(w, x, y)
	local s = P.newRectangleShape(b, width, height)
	if dynamic then b:setMassFromShapes() end
	return {b, s}
end
local keep = {}
function boxes()
	local start = os.clock()
	local w = P.newWorld(-2000, -2000, 2000, 2000, 0, 300, true)
	keep = {box(w, 0, 310, 1000, 20)}
	for i = 0, 199 do
		keep[#keep + 1] = box(w, (i % 10) * 25 - 112.5, 250 - math.floor(i / 10) * 25, 20, 20, true)
	end
	for _ = 1, 600 do w:update(1 / 60) end
	return os.clock() - start
end
local function pile()
	local w = P.newWorld(-2000, -2000, 2000, 2000, 0, 300, true)
	keep = {box(w, 0, 310, 700, 20), box(w, -350, 0, 20, 640), box(w, 350, 0, 20, 640)}
	for i = 0, 499 do
		local row = math.floor(i / 25)
		local b = P.newBody(w, (i % 25) * 13 - 160 + (row % 2) * 6, 280 - row * 13)
		keep[#keep + 1] = {b, P.newCircleShape(b, 6)}
		b:setMassFromShapes()
	end
	return w
end
function circles()
	local start = os.clock()
	local w = pile()
	for _ = 1, 600 do w:update(1 / 60) end
	return os.clock() - start, w
end
-- One step of the settled pile with and without a persist callback.
function callbacks()
	local _, w = circles()
	local n = 0
	for _ = 1, 5 do w:update(1 / 60) end
	local start = os.clock()
	for _ = 1, 20 do w:update(1 / 60) end
	local plain = (os.clock() - start) / 20
	w:setCallbacks(nil, function() n = n + 1 end)
	start = os.clock()
	for _ = 1, 20 do w:update(1 / 60) end
	local with = (os.clock() - start) / 20
	return plain, with, n / 20
end
)";

double callNumber(lua_State *L, const char *function, int results = 1)
{
	lua_getglobal(L, function);
	if (lua_pcall(L, 0, results, 0) != 0)
	{
		fprintf(stderr, "kivo_physics_bench: %s\n", lua_tostring(L, -1));
		exit(1);
	}
	double v = lua_tonumber(L, -results);
	lua_pop(L, results);
	return v;
}

} // namespace

int main(int argc, char **argv)
{
	int rounds = argc > 1 ? atoi(argv[1]) : 5;
	if (rounds < 1)
	{
		fprintf(stderr, "usage: %s [rounds]\n", argv[0]);
		return 2;
	}
	lua_State *L = kivo::luax_newstate();
	if (lua_cpcall(L, kivo::luax_openstate, nullptr) != 0 || luaL_dostring(L, "require('kivo.physics')") != 0
		|| luaL_dostring(L, LUA_SCENES) != 0)
	{
		fprintf(stderr, "kivo_physics_bench: %s\n", lua_tostring(L, -1));
		return 1;
	}

	std::vector<double> nb, lb, nc, lc, plain, with, count;
	for (int r = 0; r < rounds; r++)
	{
		nb.push_back(nativeBoxes());
		lb.push_back(callNumber(L, "boxes"));
		nc.push_back(nativeCircles());
		lc.push_back(callNumber(L, "circles", 2));
		lua_getglobal(L, "callbacks");
		lua_pcall(L, 0, 3, 0);
		plain.push_back(lua_tonumber(L, -3));
		with.push_back(lua_tonumber(L, -2));
		count.push_back(lua_tonumber(L, -1));
		lua_pop(L, 3);
		lua_gc(L, LUA_GCCOLLECT, 0);
	}
	printf("200 boxes, 600 steps:   Box2D %.1f ms, kivo.physics %.1f ms (%.2fx)\n", median(nb) * 1e3, median(lb) * 1e3,
		median(lb) / median(nb));
	printf("500 circles, 600 steps: Box2D %.1f ms, kivo.physics %.1f ms (%.2fx)\n", median(nc) * 1e3, median(lc) * 1e3,
		median(lc) / median(nc));
	double perCallback = (median(with) - median(plain)) / median(count);
	printf(
		"settled pile step: %.3f ms, with a persist callback %.3f ms for %.0f contacts: %.2f us per callback, %.2f ms per 1000\n",
		median(plain) * 1e3, median(with) * 1e3, median(count), perCallback * 1e6, perCallback * 1e6);
	kivo::luax_closestate(L);
	return 0;
}
