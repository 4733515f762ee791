#ifndef KIVO_GRAPHICS_SDL_W_FONT_H
#define KIVO_GRAPHICS_SDL_W_FONT_H

#include "common/binding.h"
#include "modules/graphics/sdl/Font.h"

namespace kivo
{
namespace graphics
{

sdl::Font *luax_checkfont(lua_State *L, int idx);
int luaopen_font(lua_State *L);

// Runs the embedded graphics script in this Lua state: it defines newFont,
// setFont, print and printf in kivo.graphics, with the built-in default
// font. A script that does not load is skipped; an error while it runs is
// raised.
void luax_rungraphicsscript(lua_State *L);

} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_W_FONT_H
