#include "socket/luasocket.h"

#include "common/binding.h"

extern "C" int luaopen_socket_core(lua_State *L);
extern "C" int luaopen_mime_core(lua_State *L);

namespace kivo
{
namespace embedded
{
extern const EmbeddedText luasocket_socket_lua;
extern const EmbeddedText luasocket_ftp_lua;
extern const EmbeddedText luasocket_http_lua;
extern const EmbeddedText luasocket_ltn12_lua;
extern const EmbeddedText luasocket_mime_lua;
extern const EmbeddedText luasocket_smtp_lua;
extern const EmbeddedText luasocket_tp_lua;
extern const EmbeddedText luasocket_url_lua;
extern const EmbeddedText luasocket_headers_lua;
} // embedded

namespace luasocket
{

// One of the socket library's Lua modules, held as text: its module name
// and its script.
struct StoredModule
{
	const char *name;
	EmbeddedScript script;
};

static const StoredModule storedModules[] = {
	{"socket", {"socket.lua", &embedded::luasocket_socket_lua}},
	{"socket.ftp", {"ftp.lua", &embedded::luasocket_ftp_lua}},
	{"socket.http", {"http.lua", &embedded::luasocket_http_lua}},
	{"ltn12", {"ltn12.lua", &embedded::luasocket_ltn12_lua}},
	{"mime", {"mime.lua", &embedded::luasocket_mime_lua}},
	{"socket.smtp", {"smtp.lua", &embedded::luasocket_smtp_lua}},
	{"socket.tp", {"tp.lua", &embedded::luasocket_tp_lua}},
	{"socket.url", {"url.lua", &embedded::luasocket_url_lua}},
	{"socket.headers", {"headers.lua", &embedded::luasocket_headers_lua}},
};

// The loader of a stored module (its row is the upvalue): compiles and runs
// the text, and yields the table the module returns, or the one it left in
// package.loaded. Errors propagate to the require that called it.
static int loadStoredModule(lua_State *L)
{
	const StoredModule *m = (const StoredModule *) lua_touserdata(L, lua_upvalueindex(1));
	luax_runscript(L, m->script, 1);
	if (lua_isnil(L, -1))
	{
		lua_pop(L, 1);
		lua_getglobal(L, "package");
		lua_getfield(L, -1, "loaded");
		lua_getfield(L, -1, m->name);
	}
	return 1;
}

int __open(lua_State *L)
{
	lua_getglobal(L, "package");
	lua_getfield(L, -1, "preload");

	lua_pushcfunction(L, luaopen_socket_core);
	lua_setfield(L, -2, "socket.core");
	lua_pushcfunction(L, luaopen_mime_core);
	lua_setfield(L, -2, "mime.core");

	for (const StoredModule &m : storedModules)
	{
		lua_pushlightuserdata(L, (void *) &m);
		lua_pushcclosure(L, loadStoredModule, 1);
		lua_setfield(L, -2, m.name);
	}

	lua_pop(L, 2);
	return 0;
}

} // luasocket
} // kivo
