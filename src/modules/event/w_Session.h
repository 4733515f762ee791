#ifndef KIVO_EVENT_W_SESSION_H
#define KIVO_EVENT_W_SESSION_H

#include "common/binding.h"

namespace kivo
{
namespace event
{

// The boot script's hooks into the run's session (Session.h), part of what
// main hands the script, out of the games' way:
//   setupRun{fixed=, fast=, seed=, record=, replay=}  the command line's
//     choices, option values as given; true, the seed math.random is to
//     get (or nil) and the number of frames to replay (or nil); or false,
//     the problem and whether the usage is to follow it
//   screenReady(width, height)  the screen is set (0, 0 without one); nil,
//     or the problem with the replayed recording
//   finishRun()  the run ended; nil, or why the recording was not written
extern const luaL_Reg sessionFunctions[];

} // event
} // kivo

#endif // KIVO_EVENT_W_SESSION_H
