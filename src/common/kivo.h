#ifndef KIVO_COMMON_KIVO_H
#define KIVO_COMMON_KIVO_H

struct lua_State;

// The root loader: fills the kivo table's version fields and registers every
// module loader and the socket library in package.preload. Safe to run more
// than once in a state and in several states.
extern "C" int luaopen_kivo(lua_State *L);

#endif // KIVO_COMMON_KIVO_H
