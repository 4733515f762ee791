#ifndef KIVO_THREAD_W_THREAD_H
#define KIVO_THREAD_W_THREAD_H

#include "common/binding.h"
#include "modules/thread/sdl/Thread.h"

namespace kivo
{
namespace thread
{

sdl::Thread *luax_checkthread(lua_State *L, int idx);
int luaopen_thread(lua_State *L);

// Run with lua_cpcall on a worker's new state, the Thread as the argument:
// opens the thread module and makes the thread the state's kivo._curthread.
int w_openworker(lua_State *L);

} // thread
} // kivo

#endif // KIVO_THREAD_W_THREAD_H
