#ifndef KIVO_COMMON_SIGNALS_H
#define KIVO_COMMON_SIGNALS_H

struct lua_State;

namespace kivo
{

// SIGINT and SIGTERM ask the game to quit: the event queue hands out one
// quit event for them (takeQuitRequest). If Lua code of the main state
// still runs a second after the signal, a debug hook set from the signal
// handler raises the error "interrupted" in it, where it runs. A second
// signal ends the process at once with the status 128 + its number; the
// first one again within a quarter of a second is not a second one (that
// is timeout(1) sending it to the process and then to its group). The
// handlers do only what is safe in a signal handler: they run on the main
// thread (a signal caught by another thread is sent on to it), set flags
// and set the hook, as Lua's own interpreter does.

// Installs the handlers for the main state L. Call once, from the main
// thread, before any other thread starts.
void catchSignals(lua_State *L);
// Stops interrupting the main state, which is about to close.
void forgetSignalState();
// True once for each signal that asked the game to quit.
bool takeQuitRequest();
// The signal for which Lua code was interrupted, or 0.
int getInterruptSignal();

} // kivo

#endif // KIVO_COMMON_SIGNALS_H
