/*
 * Gives Lua scripts the methods of a Thread handle, turning C++ exceptions from start and from the
 * message methods into Lua errors. Messages pass through a scratch that luaopen_thread binds to
 * the four message methods: send encodes a Lua value into it and hands it to the thread, while
 * receive, peek and demand have it filled from a slot and push its value. w_openworker readies a
 * worker's state by opening the module and storing the worker's own thread.
 */
#include "modules/thread/w_Thread.h"

#include "modules/thread/w_Message.h"

namespace kivo
{
namespace thread
{

using sdl::SlotName;
using sdl::Thread;

sdl::Thread *luax_checkthread(lua_State *L, int idx)
{
	return luax_checktype<Thread>(L, idx, "Thread", THREAD_THREAD_T);
}

static int w_Thread_start(lua_State *L)
{
	Thread *t = luax_checkthread(L, 1);
	luax_catchexcept(L, [&]() { t->start(); });
	return 0;
}

static int w_Thread_kill(lua_State *L)
{
	luax_checkthread(L, 1)->kill();
	return 0;
}

static int w_Thread_wait(lua_State *L)
{
	luax_checkthread(L, 1)->wait();
	return 0;
}

static int w_Thread_getName(lua_State *L)
{
	const std::string &name = luax_checkthread(L, 1)->getName();
	lua_pushlstring(L, name.data(), name.size());
	return 1;
}

// A number is accepted as well: luaL_checklstring turns it into its string, so 1 and "1" name the
// same slot.
static SlotName checkSlot(lua_State *L, int idx)
{
	size_t length = 0;
	const char *slot = luaL_checklstring(L, idx, &length);
	return SlotName(slot, length);
}

// The common part of receive, peek and demand: takes the thread and the slot
// name, lets take fill the state's scratch message from the slot and pushes
// its value (nil when take found none).
template <typename F>
static int takeFromSlot(lua_State *L, const F &take)
{
	Thread *t = luax_checkthread(L, 1);
	const SlotName slot = checkSlot(L, 2);
	// Taken only after both arguments are checked, as a check that raises a Lua error would leave
	// the scratch busy.
	Scratch *s = luax_takescratch(L, lua_upvalueindex(1));
	char failure[Exception::BUFFER_SIZE];
	// The error text goes to a local buffer, so the scratch can be put back before luax_error
	// leaves the function.
	if (!luax_try([&]() { take(t, slot, s->message); }, failure))
	{
		luax_putscratch(s);
		return luax_error(L, failure);
	}
	luax_pushmessage(L, s->message);
	luax_putscratch(s);
	return 1;
}

static int w_Thread_receive(lua_State *L)
{
	return takeFromSlot(L, [](Thread *t, const SlotName &slot, Message &m) { t->receive(slot, m); });
}

static int w_Thread_peek(lua_State *L)
{
	return takeFromSlot(L, [](Thread *t, const SlotName &slot, Message &m) { t->peek(slot, m); });
}

static int w_Thread_demand(lua_State *L)
{
	Thread *self = Thread::current();
	takeFromSlot(L, [&](Thread *t, const SlotName &slot, Message &m) { t->demand(slot, m, self); });
	// The thread calling demand matters here, not the one whose slot is read; self is null outside
	// a worker.
	if (self != nullptr && self->isKilled())
		return luaL_error(L, "%s", Thread::KILLED_MESSAGE);
	return 1;
}

static int w_Thread_send(lua_State *L)
{
	Thread *t = luax_checkthread(L, 1);
	const SlotName slot = checkSlot(L, 2);
	// A missing message becomes nil at index 3; without this, a new scratch pushed by
	// luax_takescratch could land there and be taken for the message.
	lua_settop(L, 3);
	Scratch *s = luax_tomessage(L, 3, luax_takescratch(L, lua_upvalueindex(1)));
	char failure[Exception::BUFFER_SIZE];
	const bool sent = luax_try([&]() { t->send(slot, s->message); }, failure);
	luax_putscratch(s);
	if (!sent)
		return luax_error(L, failure);
	return 0;
}

static const luaL_Reg functions[] = {
	{"start", w_Thread_start},
	{"kill", w_Thread_kill},
	{"wait", w_Thread_wait},
	{"getName", w_Thread_getName},
	{nullptr, nullptr},
};

// The methods that carry messages, each holding the state's scratch message
// as its upvalue.
static const luaL_Reg messageFunctions[] = {
	{"receive", w_Thread_receive},
	{"demand", w_Thread_demand},
	{"peek", w_Thread_peek},
	{"send", w_Thread_send},
	{nullptr, nullptr},
};

int luaopen_thread(lua_State *L)
{
	luax_register_type(L, "Thread", functions);
	luaL_getmetatable(L, "Thread");
	luax_newscratch(L);
	for (const luaL_Reg *f = messageFunctions; f->name != nullptr; f++)
	{
		lua_pushvalue(L, -1);
		lua_pushcclosure(L, f->func, 1);
		lua_setfield(L, -3, f->name);
	}
	lua_pop(L, 2);
	return 0;
}

int w_openworker(lua_State *L)
{
	Thread *t = (Thread *) lua_touserdata(L, 1);
	lua_getglobal(L, "require");
	lua_pushstring(L, "kivo.thread");
	lua_call(L, 1, 0);
	luax_insistglobal(L, "kivo");
	luax_pushretained(L, "Thread", THREAD_THREAD_T, t);
	lua_setfield(L, -2, "_curthread");
	return 0;
}

} // thread
} // kivo
