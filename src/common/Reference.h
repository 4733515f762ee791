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
	lua_State *getL();

private:
	Reference(const Reference &) = delete;
	Reference &operator=(const Reference &) = delete;

	lua_State *L;
	int idx;
};

} // kivo

#endif // KIVO_COMMON_REFERENCE_H
