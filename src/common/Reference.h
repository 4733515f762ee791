#ifndef KIVO_COMMON_REFERENCE_H
#define KIVO_COMMON_REFERENCE_H

struct lua_State;

namespace kivo
{

// A handle on one Lua value kept alive in the registry of the state it was
// made in. It remembers the state's main thread, never a coroutine, which
// may be collected before the handle is used.
class Reference
{
public:
	Reference();
	// Pops the value on top of L's stack and keeps it.
	explicit Reference(lua_State *L);
	virtual ~Reference();

	// Drops the held value, then pops and keeps the value on top of L's stack.
	void ref(lua_State *L);
	// Pushes the held value onto the remembered state's stack; nil when empty.
	void push();
	void unref();
	// The remembered state; null once that state has closed.
	lua_State *getL();

	// Lets go of every reference into the state L (its main thread), which is
	// closing: an engine object holding one may outlive the state (kept in a
	// thread slot after its thread ended), and its release must then leave
	// the closed state alone. Called by the state's own finaliser.
	static void detachAll(lua_State *L);

private:
	Reference(const Reference &) = delete;
	Reference &operator=(const Reference &) = delete;

	// The list of references holding values, under a process-wide lock.
	void link();
	void unlink();

	lua_State *L;
	int idx;
	Reference *previous;
	Reference *next;
};

} // kivo

#endif // KIVO_COMMON_REFERENCE_H
