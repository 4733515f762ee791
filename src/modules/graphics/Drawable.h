#ifndef KIVO_GRAPHICS_DRAWABLE_H
#define KIVO_GRAPHICS_DRAWABLE_H

#include "common/Object.h"

namespace kivo
{
namespace graphics
{

// Anything kivo.graphics.draw can put on the screen.
class Drawable : public Object
{
public:
	virtual ~Drawable() {}

	// Draws with the origin point (ox, oy), in the drawable's own pixels, at
	// position (x, y), turned by angle radians (clockwise on screen) and
	// scaled by sx and sy about that point, all through the current
	// transform, onto the current target (see sdl::Target).
	virtual void draw(float x, float y, float angle, float sx, float sy, float ox, float oy) const = 0;
};

} // graphics
} // kivo

#endif // KIVO_GRAPHICS_DRAWABLE_H
