#ifndef KIVO_SOCKET_LUASOCKET_H
#define KIVO_SOCKET_LUASOCKET_H

struct lua_State;

namespace kivo
{
namespace luasocket
{

// Registers the socket library's native cores and its Lua modules, held as
// text in the executable, in package.preload.
int __open(lua_State *L);

} // luasocket
} // kivo

#endif // KIVO_SOCKET_LUASOCKET_H
