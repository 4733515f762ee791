#include "modules/physics/box2d/Shape.h"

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

const float Shape::DEFAULT_FRICTION = 0.5f;
const float Shape::DEFAULT_RESTITUTION = 0.1f;
const float Shape::DEFAULT_DENSITY = 1.0f;

Shape::Shape(Body *body)
	: body(body)
	, fixture(nullptr)
	, data(nullptr)
{
	body->retain();
}

Shape::~Shape()
{
	World *world = body->getWorld();
	if (fixture != nullptr)
	{
		WorldLock::Guard guard(world->getLock());
		// Ends the fixture's contacts, which queues their removes.
		body->getBody()->DestroyFixture(fixture);
		world->shapeDestroyed(this);
		body->restoreMass();
	}
	delete data;
	// Last: this may end the body, and with it the world and its lock.
	body->release();
}

b2FixtureDef Shape::defaultDef()
{
	b2FixtureDef def;
	def.friction = DEFAULT_FRICTION;
	def.restitution = DEFAULT_RESTITUTION;
	def.density = DEFAULT_DENSITY;
	def.isSensor = false;
	def.filter.categoryBits = 0x0001;
	def.filter.maskBits = 0xFFFF;
	def.filter.groupIndex = 0;
	return def;
}

void Shape::create(b2FixtureDef &def)
{
	body->getWorld()->checkUnlocked();
	// A fixture with density makes the library recompute the body's mass;
	// the density is set afterwards so the body keeps the mass it has.
	float density = def.density;
	def.density = 0.0f;
	def.userData.pointer = reinterpret_cast<uintptr_t>(this);
	fixture = body->getBody()->CreateFixture(&def);
	fixture->SetDensity(density);
}

int Shape::getType() const
{
	switch (fixture->GetType())
	{
	case b2Shape::e_circle:
		return SHAPE_CIRCLE;
	case b2Shape::e_polygon:
		return SHAPE_POLYGON;
	default:
		return SHAPE_INVALID;
	}
}

void Shape::setFriction(float friction)
{
	fixture->SetFriction(friction);
}

void Shape::setRestitution(float restitution)
{
	fixture->SetRestitution(restitution);
}

void Shape::setDensity(float density)
{
	fixture->SetDensity(density);
}

void Shape::setSensor(bool sensor)
{
	fixture->SetSensor(sensor);
}

float Shape::getFriction() const
{
	return fixture->GetFriction();
}

float Shape::getRestitution() const
{
	return fixture->GetRestitution();
}

float Shape::getDensity() const
{
	return fixture->GetDensity();
}

Body *Shape::getBody() const
{
	return body;
}

bool Shape::isSensor() const
{
	return fixture->IsSensor();
}

bool Shape::testPoint(float x, float y) const
{
	return fixture->TestPoint(body->getWorld()->scaleDown(b2Vec2(x, y)));
}

int Shape::testSegment(lua_State *L)
{
	World *world = body->getWorld();
	b2RayCastInput input;
	input.p1 = world->scaleDown(b2Vec2((float) lua_tonumber(L, 1), (float) lua_tonumber(L, 2)));
	input.p2 = world->scaleDown(b2Vec2((float) lua_tonumber(L, 3), (float) lua_tonumber(L, 4)));
	input.maxFraction = 1.0f;
	b2RayCastOutput output;
	if (!fixture->RayCast(&output, input, 0))
		return 0;
	b2Vec2 normal = world->scaleUp(output.normal);
	lua_pushnumber(L, output.fraction);
	lua_pushnumber(L, normal.x);
	lua_pushnumber(L, normal.y);
	return 3;
}

void Shape::setFilter(const b2Filter &filter)
{
	// Refiltering flags the contacts for the next step.
	fixture->SetFilterData(filter);
}

void Shape::setFilterData(const int *v)
{
	b2Filter f;
	f.categoryBits = (uint16) (v[0] & 0xFFFF);
	f.maskBits = (uint16) (v[1] & 0xFFFF);
	f.groupIndex = (int16) (uint16) (v[2] & 0xFFFF);
	setFilter(f);
}

void Shape::getFilterData(int *v) const
{
	const b2Filter &f = fixture->GetFilterData();
	v[0] = f.categoryBits;
	v[1] = f.maskBits;
	v[2] = f.groupIndex;
}

void Shape::setCategory(uint16 bits)
{
	b2Filter f = fixture->GetFilterData();
	f.categoryBits = bits;
	setFilter(f);
}

uint16 Shape::getCategory() const
{
	return fixture->GetFilterData().categoryBits;
}

void Shape::setMask(uint16 bits)
{
	b2Filter f = fixture->GetFilterData();
	f.maskBits = (uint16) ~bits;
	setFilter(f);
}

uint16 Shape::getMask() const
{
	return (uint16) ~fixture->GetFilterData().maskBits;
}

Reference *Shape::setData(Reference *replacement)
{
	Reference *old = data;
	data = replacement;
	return old;
}

void Shape::pushData(lua_State *L)
{
	if (data == nullptr)
	{
		lua_pushnil(L);
		return;
	}
	lua_State *owner = data->getL();
	// The state that set the data has closed, and the value with it; or the
	// value lives in another Lua state (the shape was sent to another
	// thread), and values cannot be moved from one state into another.
	if (owner == nullptr || owner != luax_getmainstate(L))
	{
		lua_pushnil(L);
		return;
	}
	data->push();
	if (owner != L)
		lua_xmove(owner, L, 1);
}

b2AABB Shape::getBoundingBox() const
{
	b2AABB bb;
	fixture->GetShape()->ComputeAABB(&bb, body->getBody()->GetTransform(), 0);
	return body->getWorld()->scaleUp(bb);
}

int Shape::getGroupIndex() const
{
	return fixture->GetFilterData().groupIndex;
}

void Shape::setGroupIndex(int index)
{
	b2Filter f = fixture->GetFilterData();
	f.groupIndex = (int16) (uint16) (index & 0xFFFF);
	setFilter(f);
}

WorldLock *Shape::getLock() const
{
	return body->getLock();
}

b2Fixture *Shape::getFixture() const
{
	return fixture;
}

} // box2d
} // physics
} // kivo
