#include "modules/physics/box2d/World.h"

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

// The solver's iterations per step, for velocities and for positions.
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
{
	create(aabb, gravity, sleep, meter);
}

World::World(b2AABB aabb)
	: lock(nullptr)
	, world(nullptr)
	, groundBody(nullptr)
	, meter(30)
	, inverseStep(0)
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
void World::countStep() const
{
	FrameCounts &counts = frameCounts();
	counts.steps++;
	for (const b2Body *b = world->GetBodyList(); b != nullptr; b = b->GetNext())
		counts.bodySteps += b->IsAwake() && b->GetType() != b2_staticBody ? 1 : 0;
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
		world->Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
		inverseStep = dt > 0 ? 1 / dt : 0;
		countStep();
		freezeEscapedBodies();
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

void World::freezeEscapedBodies()
{
	for (b2Body *b = world->GetBodyList(); b != nullptr;)
	{
		b2Body *next = b->GetNext();
		Body *owner = reinterpret_cast<Body *>(b->GetUserData().pointer);
		if (owner != nullptr && b->IsEnabled() && b->IsAwake() && b->GetType() != b2_staticBody)
		{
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

static Shape *shapeOf(b2Fixture *fixture)
{
	return reinterpret_cast<Shape *>(fixture->GetUserData().pointer);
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
