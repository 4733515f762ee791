#ifndef KIVO_GRAPHICS_W_WORKBENCH_H
#define KIVO_GRAPHICS_W_WORKBENCH_H

#include "common/binding.h"

namespace kivo
{
namespace graphics
{

// Pushes the table of workbench functions the boot script gets from the
// host (never the games):
//   setUp(enabled)      the game's t.workbench; this state is the main one
//   recordGif(path)     --gif: true, or nil and the reason
//   writeStats(path)    --stats: true, or nil and the reason
//   finish()            ends both (and an F11 recording); nil, or what went
//                       wrong with the --gif or --stats file
void luax_pushworkbench(lua_State *L);

} // graphics
} // kivo

#endif // KIVO_GRAPHICS_W_WORKBENCH_H
