#include "modules/physics/box2d/World.h"

#include "common/CollectorLock.h"
#include "common/Exception.h"
#include "common/FrameCounts.h"
#include "common/binding.h"
#include "modules/physics/box2d/Body.h"
#include "modules/physics/box2d/Contact.h"
#include "modules/physics/box2d/Shape.h"

#include <algorithm>

namespace kivo
{
namespace physics
{
namespace box2d
{

// The solver's iterations per step a new world takes, for velocities and
// for positions.
static const int VELOCITY_ITERATIONS = 10;
static const int POSITION_ITERATIONS = 10;

World::ContactCallback::ContactCallback()
	: ref(nullptr)
{
}

World::ContactCallback::~ContactCallback()
{
	clear();
	delete ref;
}

void World::ContactCallback::clear()
{
	drop(contacts);
}

void World::ContactCallback::forget(Shape *shape)
{
	for (Contact *c : contacts)
		c->forget(shape);
}

World::World(b2AABB aabb, b2Vec2 gravity, bool sleep, int meter)
	: lock(nullptr)
	, world(nullptr)
	, groundBody(nullptr)
	, meter(meter)
	, inverseStep(0)
	, velocityIterations(VELOCITY_ITERATIONS)
	, positionIterations(POSITION_ITERATIONS)
{
	create(aabb, gravity, sleep, meter);
}

World::World(b2AABB aabb)
	: lock(nullptr)
	, world(nullptr)
	, groundBody(nullptr)
	, meter(30)
	, inverseStep(0)
	, velocityIterations(VELOCITY_ITERATIONS)
	, positionIterations(POSITION_ITERATIONS)
{
	create(aabb, b2Vec2(0.0f, 0.0f), true, 30);
}

void World::create(b2AABB aabb, b2Vec2 gravity, bool sleep, int m)
{
	if (m <= 0)
		throw Exception("The meter must be positive.");
	if (!(aabb.lowerBound.x < aabb.upperBound.x && aabb.lowerBound.y < aabb.upperBound.y))
		throw Exception("The world's box must have its lower bound below its upper bound.");
	meter = m;
	box = scaleDown(aabb);
	lock = new WorldLock();
	world = new b2World(scaleDown(gravity));
	world->SetAllowSleeping(sleep);
	world->SetContactListener(this);
	world->SetDestructionListener(this);
	b2BodyDef def;
	groundBody = world->CreateBody(&def);
}

World::~World()
{
	// Joints still registered lose their library joints with the world.
	for (JointLink *j : joints)
		j->libraryJointDestroyed();
	joints.clear();
	delete world;
	lock->release();
}

float World::getInverseStep() const
{
	return inverseStep;
}

World::Delivery *World::findDelivery(std::thread::id thread) const
{
	for (Delivery *d : deliveries)
	{
		if (d->thread == thread)
			return d;
	}
	return nullptr;
}

// Counts the step for the stats overlay: the moving bodies it moved, the
// touching contacts and the joints it solved, what most of its time goes to.
void World::countStep(uint64_t movingBodies) const
{
	FrameCounts &counts = frameCounts();
	counts.steps++;
	counts.bodySteps += movingBodies;
	for (const b2Contact *c = world->GetContactList(); c != nullptr; c = c->GetNext())
		counts.contactSteps += c->IsTouching() ? 1 : 0;
	counts.jointSteps += (uint64_t) world->GetJointCount();
}

// What the protected delivery gets.
struct DeliveryCall
{
	World *world;
	World::Delivery *delivery;
};

bool World::update(lua_State *L, float dt)
{
	Delivery d;
	d.thread = std::this_thread::get_id();
	bool any = false;
	{
		WorldLock::Guard guard(lock);
		if (findDelivery(d.thread) != nullptr)
			throw Exception("A world cannot be updated from its own collision callbacks.");
		world->Step(dt, velocityIterations, positionIterations);
		inverseStep = dt > 0 ? 1 / dt : 0;
		countStep(freezeEscapedBodies());
		for (const ContactCallback &slot : slots)
			any = any || !slot.contacts.empty();
		if (any)
		{
			deliveries.push_back(&d);
			for (int i = 0; i < CALLBACKS; i++)
				d.contacts[i].swap(slots[i].contacts);
		}
	}
	if (!any)
		return true;

	// The callbacks run without the lock, and may drop the last Lua handle
	// of this world. The protected call catches their errors, and Lua's
	// own, so nothing here is skipped.
	retain();
	DeliveryCall call = {this, &d};
	const bool ok = lua_cpcall(L, deliver, &call) == 0;
	{
		WorldLock::Guard guard(lock);
		deliveries.erase(std::find(deliveries.begin(), deliveries.end(), &d));
		for (std::vector<Contact *> &contacts : d.contacts)
			drop(contacts);
	}
	release();
	return ok;
}

// Pushes the function of slot onto L, or returns false when it has none
// there: none was set, the state that set it has closed, or it belongs to
// another Lua state (a world sent to another thread), whose values cannot
// be moved into L's.
static bool pushFunction(lua_State *L, World::ContactCallback &slot)
{
	if (slot.ref == nullptr || slot.ref->getL() != luax_getmainstate(L))
		return false;
	lua_State *owner = slot.ref->getL();
	slot.ref->push();
	if (owner != L)
		lua_xmove(owner, L, 1);
	return true;
}

Contact *World::nextContact(lua_State *L, Delivery &d, int slot, size_t index)
{
	WorldLock::Guard guard(lock);
	std::vector<Contact *> &contacts = d.contacts[slot];
	if (index >= contacts.size() || !pushFunction(L, slots[slot]))
		return nullptr;
	Contact *c = contacts[index];
	for (int which = 1; which <= 2; which++)
	{
		Shape *s = c->getShape(which);
		if (s != nullptr)
			s->pushData(L);
		else
			lua_pushnil(L);
	}
	return c;
}

int World::deliver(lua_State *L)
{
	DeliveryCall *call = static_cast<DeliveryCall *>(lua_touserdata(L, 1));
	lua_pop(L, 1);
	World *w = call->world;
	Delivery &d = *call->delivery;
	for (int slot = 0; slot < CALLBACKS; slot++)
	{
		// Contacts queued by the callbacks themselves are delivered in the
		// same pass, so the length is read every time.
		for (size_t i = 0;; i++)
		{
			Contact *c = w->nextContact(L, d, slot, i);
			if (c == nullptr)
				break;
			luax_pushretained(L, "Contact", PHYSICS_CONTACT_T, c);
			lua_call(L, 3, 0);
			WorldLock::Guard guard(w->lock);
			c->invalidate();
		}
		WorldLock::Guard guard(w->lock);
		drop(d.contacts[slot]);
	}
	return 0;
}

void World::drop(std::vector<Contact *> &contacts)
{
	// Taken out first: releasing a contact may run code that looks at the
	// queue.
	std::vector<Contact *> dropped;
	dropped.swap(contacts);
	for (Contact *c : dropped)
	{
		c->invalidate();
		c->release();
	}
}

// A shape a query found, retained until the query ends, with the Lua type
// it is handed over as and, for a segment, where the segment meets it (in
// pixels).
struct QueryHit
{
	Shape *shape;
	const char *type;
	TypeFlags flags;
	b2Vec2 point;
	b2Vec2 normal;
	float fraction;
};

// The shapes are let go when the query ends, after the lock.
struct World::QueryCall
{
	QueryCall(Reference *callback, bool ray)
		: callback(callback)
		, ray(ray)
	{
	}

	~QueryCall()
	{
		for (const QueryHit &hit : hits)
			luax_releaselocked(hit.shape);
	}

	Reference *callback;
	bool ray;
	std::vector<QueryHit> hits;
};

static Shape *shapeOf(b2Fixture *fixture)
{
	return reinterpret_cast<Shape *>(fixture->GetUserData().pointer);
}

// Adds fixture's shape to hits, retained; the caller holds the collector
// lock, under which alone a shape loses references, so a shape found with
// one keeps it until it is retained here. A shape without any is being
// destroyed on another thread, its destructor waiting for the world's lock
// to take its fixture away: it is left out.
static void addHit(std::vector<QueryHit> &hits, b2Fixture *fixture, b2Vec2 point, b2Vec2 normal, float fraction)
{
	QueryHit hit = {shapeOf(fixture), "PolygonShape", PHYSICS_POLYGON_SHAPE_T, point, normal, fraction};
	if (hit.shape->getReferenceCount() < 1)
		return;
	if (fixture->GetType() == b2Shape::e_circle)
	{
		hit.type = "CircleShape";
		hit.flags = PHYSICS_CIRCLE_SHAPE_T;
	}
	hits.push_back(hit);
	hit.shape->retain();
}

namespace
{

// Every fixture the segment meets over its whole length, in the library's
// order. Clipping by the callback's results is done as they are handed
// over: the library reports, in the same order, exactly the fixtures met
// within the clipped length.
class RayHits : public b2RayCastCallback
{
public:
	RayHits(const World *world, std::vector<QueryHit> &hits)
		: world(world)
		, hits(hits)
	{
	}

	float ReportFixture(b2Fixture *fixture, const b2Vec2 &point, const b2Vec2 &normal, float fraction) override
	{
		addHit(hits, fixture, world->scaleUp(point), normal, fraction);
		return 1.0f;
	}

private:
	const World *world;
	std::vector<QueryHit> &hits;
};

// Every fixture whose bounding box overlaps box. The library's tree holds
// boxes grown by a margin, so each candidate's own box is checked.
class BoxHits : public b2QueryCallback
{
public:
	BoxHits(const b2AABB &box, std::vector<QueryHit> &hits)
		: box(box)
		, hits(hits)
	{
	}

	bool ReportFixture(b2Fixture *fixture) override
	{
		b2AABB own;
		fixture->GetShape()->ComputeAABB(&own, fixture->GetBody()->GetTransform(), 0);
		if (b2TestOverlap(own, box))
			addHit(hits, fixture, b2Vec2(0, 0), b2Vec2(0, 0), 0);
		return true;
	}

private:
	b2AABB box;
	std::vector<QueryHit> &hits;
};

} // namespace

bool World::rayCast(lua_State *L, Reference *callback, const float *v)
{
	QueryCall call(callback, true);
	{
		CollectorLock collector;
		WorldLock::Guard guard(lock);
		const b2Vec2 a = scaleDown(b2Vec2(v[0], v[1])), b = scaleDown(b2Vec2(v[2], v[3]));
		// The library needs a segment of some length.
		if ((b - a).LengthSquared() > 0.0f)
		{
			RayHits hits(this, call.hits);
			world->RayCast(&hits, a, b);
		}
	}
	return handOver(L, call);
}

bool World::queryBoundingBox(lua_State *L, Reference *callback, const float *v)
{
	QueryCall call(callback, false);
	b2AABB box;
	box.lowerBound.Set(std::min(v[0], v[2]), std::min(v[1], v[3]));
	box.upperBound.Set(std::max(v[0], v[2]), std::max(v[1], v[3]));
	{
		CollectorLock collector;
		WorldLock::Guard guard(lock);
		const b2AABB scaled = scaleDown(box);
		BoxHits hits(scaled, call.hits);
		world->QueryAABB(&hits, scaled);
	}
	return handOver(L, call);
}

bool World::handOver(lua_State *L, QueryCall &call)
{
	return call.hits.empty() || lua_cpcall(L, deliverHits, &call) == 0;
}

int World::deliverHits(lua_State *L)
{
	QueryCall *call = static_cast<QueryCall *>(lua_touserdata(L, 1));
	lua_pop(L, 1);
	lua_State *owner = call->callback->getL();
	float limit = 1.0f;
	for (size_t i = 0; i < call->hits.size(); i++)
	{
		const QueryHit &hit = call->hits[i];
		// Held by the query alone: the game has let it go.
		if (hit.shape->getReferenceCount() == 1 || (call->ray && hit.fraction > limit))
			continue;
		call->callback->push();
		if (owner != L)
			lua_xmove(owner, L, 1);
		luax_pushretained(L, hit.type, hit.flags, hit.shape);
		if (!call->ray)
		{
			lua_call(L, 1, 1);
			const bool stop = lua_isboolean(L, -1) && !lua_toboolean(L, -1);
			lua_pop(L, 1);
			if (stop)
				break;
			continue;
		}
		lua_pushnumber(L, hit.point.x);
		lua_pushnumber(L, hit.point.y);
		lua_pushnumber(L, hit.normal.x);
		lua_pushnumber(L, hit.normal.y);
		lua_pushnumber(L, hit.fraction);
		lua_call(L, 6, 1);
		const lua_Number result = lua_tonumber(L, -1);
		if (!lua_isnumber(L, -1) || result != result)
			return luaL_error(L, "The ray cast callback must return a number (-1, 0, a fraction or 1), not %s.",
				result != result ? "nan" : luaL_typename(L, -1));
		lua_pop(L, 1);
		if (result == 0)
			break;
		if (result > 0)
			limit = result < 1 ? (float) result : 1.0f;
	}
	return 0;
}

void World::setCallbacks(int first, int count, Reference *const *functions, Reference **replaced)
{
	for (int i = 0; i < count; i++)
	{
		ContactCallback &slot = slots[first + i];
		replaced[i] = slot.ref;
		slot.ref = functions[i];
		if (slot.ref == nullptr)
			slot.clear();
	}
}

void World::pushCallback(lua_State *L, int slot)
{
	if (!pushFunction(L, slots[slot]))
		lua_pushnil(L);
}

void World::setGravity(float x, float y)
{
	world->SetGravity(scaleDown(b2Vec2(x, y)));
}

b2Vec2 World::getGravity() const
{
	return scaleUp(world->GetGravity());
}

void World::setAllowSleep(bool allow)
{
	world->SetAllowSleeping(allow);
}

bool World::isAllowSleep() const
{
	return world->GetAllowSleeping();
}

int World::getBodyCount()
{
	return world->GetBodyCount();
}

int World::getJointCount()
{
	return world->GetJointCount();
}

void World::setIterations(int velocity, int position)
{
	if (velocity < 1 || position < 1)
		throw Exception("The solver's iterations must be at least 1.");
	velocityIterations = velocity;
	positionIterations = position;
}

void World::getIterations(int &velocity, int &position) const
{
	velocity = velocityIterations;
	position = positionIterations;
}

void World::setMeter(int m)
{
	if (m <= 0)
		throw Exception("The meter must be positive.");
	meter = m;
}

int World::getMeter() const
{
	return meter;
}

float World::scaleDown(float f) const
{
	return f / (float) meter;
}

void World::scaleDown(float &x, float &y) const
{
	x = scaleDown(x);
	y = scaleDown(y);
}

b2Vec2 World::scaleDown(const b2Vec2 &v) const
{
	return b2Vec2(scaleDown(v.x), scaleDown(v.y));
}

b2AABB World::scaleDown(const b2AABB &aabb) const
{
	b2AABB t;
	t.lowerBound = scaleDown(aabb.lowerBound);
	t.upperBound = scaleDown(aabb.upperBound);
	return t;
}

float World::scaleUp(float f) const
{
	return f * (float) meter;
}

void World::scaleUp(float &x, float &y) const
{
	x = scaleUp(x);
	y = scaleUp(y);
}

b2Vec2 World::scaleUp(const b2Vec2 &v) const
{
	return b2Vec2(scaleUp(v.x), scaleUp(v.y));
}

b2AABB World::scaleUp(const b2AABB &aabb) const
{
	b2AABB t;
	t.lowerBound = scaleUp(aabb.lowerBound);
	t.upperBound = scaleUp(aabb.upperBound);
	return t;
}

WorldLock *World::getLock() const
{
	return lock;
}

b2World *World::getWorld() const
{
	return world;
}

b2Body *World::getGroundBody() const
{
	return groundBody;
}

void World::checkUnlocked() const
{
	if (world->IsLocked())
		throw Exception("The world cannot be changed while it steps.");
}

void World::shapeDestroyed(Shape *shape)
{
	for (ContactCallback &slot : slots)
		slot.forget(shape);
	for (Delivery *d : deliveries)
	{
		for (std::vector<Contact *> &contacts : d->contacts)
		{
			for (Contact *c : contacts)
				c->forget(shape);
		}
	}
}

void World::addJoint(JointLink *joint)
{
	joints.push_back(joint);
}

void World::removeJoint(JointLink *joint)
{
	joints.erase(std::remove(joints.begin(), joints.end(), joint), joints.end());
}

void World::SayGoodbye(b2Joint *joint)
{
	JointLink *link = reinterpret_cast<JointLink *>(joint->GetUserData().pointer);
	if (link == nullptr)
		return;
	removeJoint(link);
	link->libraryJointDestroyed();
}

void World::SayGoodbye(b2Fixture *)
{
	// Fixtures belong to shapes, which outlive their bodies.
}

// A body leaves the box when one of its shapes no longer overlaps it, as
// the older library's broad phase judged it.
static bool outside(const b2AABB &box, const b2AABB &aabb)
{
	return aabb.upperBound.x < box.lowerBound.x || aabb.lowerBound.x > box.upperBound.x
		|| aabb.upperBound.y < box.lowerBound.y || aabb.lowerBound.y > box.upperBound.y
		|| !(aabb.lowerBound.x == aabb.lowerBound.x && aabb.upperBound.y == aabb.upperBound.y);
}

uint64_t World::freezeEscapedBodies()
{
	uint64_t moving = 0;
	for (b2Body *b = world->GetBodyList(); b != nullptr;)
	{
		b2Body *next = b->GetNext();
		Body *owner = reinterpret_cast<Body *>(b->GetUserData().pointer);
		if (owner != nullptr && b->IsEnabled() && b->IsAwake() && b->GetType() != b2_staticBody)
		{
			moving++;
			for (b2Fixture *f = b->GetFixtureList(); f != nullptr; f = f->GetNext())
			{
				if (outside(box, f->GetAABB(0)))
				{
					owner->freeze();
					break;
				}
			}
		}
		b = next;
	}
	return moving;
}

// The slots in the order of setCallbacks.
enum Slot
{
	ADD,
	PERSIST,
	REMOVE,
};

bool World::wantsContacts() const
{
	return slots[ADD].ref != nullptr || slots[PERSIST].ref != nullptr || slots[REMOVE].ref != nullptr;
}

std::vector<Contact *> &World::queueOf(int slot)
{
	if (!deliveries.empty())
	{
		Delivery *d = findDelivery(std::this_thread::get_id());
		if (d != nullptr)
			return d->contacts[slot];
	}
	return slots[slot].contacts;
}

void World::queuePoints(int slot, b2Contact *contact, const b2Manifold &manifold, const int *points, int count)
{
	if (slots[slot].ref == nullptr || count == 0)
		return;
	std::vector<Contact *> &queue = queueOf(slot);
	b2Fixture *fa = contact->GetFixtureA();
	b2Fixture *fb = contact->GetFixtureB();
	b2Body *ba = fa->GetBody();
	b2Body *bb = fb->GetBody();
	b2WorldManifold wm;
	wm.Initialize(
		&manifold, ba->GetTransform(), fa->GetShape()->m_radius, bb->GetTransform(), fb->GetShape()->m_radius);
	for (int k = 0; k < count; k++)
	{
		int i = points[k];
		ContactPoint p;
		p.shape1 = shapeOf(fa);
		p.shape2 = shapeOf(fb);
		p.position = wm.points[i];
		p.velocity = bb->GetLinearVelocityFromWorldPoint(p.position) - ba->GetLinearVelocityFromWorldPoint(p.position);
		p.normal = wm.normal;
		p.separation = wm.separations[i];
		p.friction = contact->GetFriction();
		p.restitution = contact->GetRestitution();
		queue.push_back(new Contact(this, p));
	}
}

void World::queueAll(int slot, b2Contact *contact, const b2Manifold &manifold)
{
	int points[b2_maxManifoldPoints];
	for (int i = 0; i < manifold.pointCount; i++)
		points[i] = i;
	queuePoints(slot, contact, manifold, points, manifold.pointCount);
}

void World::BeginContact(b2Contact *contact)
{
	// The library gives sensors no manifold: one is computed for their add
	// and kept for their remove.
	if (!wantsContacts())
		return;
	if (!contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor())
		return;
	b2Manifold m;
	contact->Evaluate(
		&m, contact->GetFixtureA()->GetBody()->GetTransform(), contact->GetFixtureB()->GetBody()->GetTransform());
	manifolds[contact] = m;
	queueAll(ADD, contact, m);
}

void World::PreSolve(b2Contact *contact, const b2Manifold *oldManifold)
{
	if (!wantsContacts())
		return;
	const b2Manifold *now = contact->GetManifold();
	b2PointState before[b2_maxManifoldPoints], after[b2_maxManifoldPoints];
	b2GetPointStates(before, after, oldManifold, now);
	int added[b2_maxManifoldPoints], persisted[b2_maxManifoldPoints], removed[b2_maxManifoldPoints];
	int na = 0, np = 0, nr = 0;
	for (int i = 0; i < now->pointCount; i++)
	{
		if (after[i] == b2_addState)
			added[na++] = i;
		else if (after[i] == b2_persistState)
			persisted[np++] = i;
	}
	for (int i = 0; i < oldManifold->pointCount; i++)
	{
		if (before[i] == b2_removeState)
			removed[nr++] = i;
	}
	queuePoints(REMOVE, contact, *oldManifold, removed, nr);
	queuePoints(ADD, contact, *now, added, na);
	queuePoints(PERSIST, contact, *now, persisted, np);
	manifolds[contact] = *now;
}

void World::EndContact(b2Contact *contact)
{
	auto it = manifolds.find(contact);
	if (it != manifolds.end())
	{
		b2Manifold m = it->second;
		manifolds.erase(it);
		queueAll(REMOVE, contact, m);
	}
	else if (contact->GetManifold()->pointCount > 0)
		queueAll(REMOVE, contact, *contact->GetManifold());
}

} // box2d
} // physics
} // kivo
