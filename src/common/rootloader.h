#ifndef KIVO_COMMON_ROOTLOADER_H
#define KIVO_COMMON_ROOTLOADER_H

struct lua_State;

// The root loader: fills the kivo table's version fields and registers every
// module loader and the socket library in package.preload. Safe to run more
// than once in a state and in several states.
extern "C" int luaopen_kivo(lua_State *L);

namespace kivo
{

// The set-up every Lua state gets, the main one and each worker's: the
// standard libraries, the root loader in package.preload, run once so the
// kivo table exists, and L remembered as the state's main thread. A Lua C
// function, to be run with lua_cpcall so running out of memory is an error
// and not a panic.
int luax_openstate(lua_State *L);

} // kivo

#endif // KIVO_COMMON_ROOTLOADER_H
