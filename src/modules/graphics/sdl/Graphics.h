#ifndef KIVO_GRAPHICS_SDL_GRAPHICS_H
#define KIVO_GRAPHICS_SDL_GRAPHICS_H

#include "modules/graphics/Graphics.h"
#include "modules/graphics/Transform.h"
#include "modules/graphics/sdl/Canvas.h"
#include "modules/graphics/sdl/Font.h"
#include "modules/graphics/sdl/Image.h"
#include "modules/graphics/sdl/Quad.h"
#include "modules/graphics/sdl/TransformCache.h"
#include "modules/image/ImageData.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// Red, green, blue and alpha bytes.
struct Color
{
	Uint8 r;
	Uint8 g;
	Uint8 b;
	Uint8 a;
};

// The one screen: an SDL video surface of 16 bits per pixel drawn on in
// software, with the drawing state: the colour and the background colour,
// the canvas drawing goes to instead of the screen, the transform and its
// saved copies, the scissor and the line width.
class Graphics : public graphics::Graphics
{
public:
	Graphics();
	virtual ~Graphics();

	const char *getName() const;

	// The largest width and height a screen may have. SDL 1.2 keeps a row's
	// length in bytes, clip rectangles and drawing coordinates in 16 bits,
	// and its drivers compute a screen's byte count in an int: every size up
	// to this one fits all of them with room to spare.
	static const int MAX_SCREEN_SIDE = 16384;

	// Whether width and height can be a screen's: 1 to MAX_SCREEN_SIDE.
	static bool isScreenSize(int width, int height);

	// Whether SDL can offer the window for a screen of the size (at the
	// scale Window gives it) at 16 bits per pixel or more; false for sizes
	// that cannot be a screen's, without asking SDL.
	bool checkMode(int width, int height, bool fullscreen) const;
	// Opens the screen at 16 bits per pixel, in a window at the scale Window
	// gives it. Sizes that cannot be a screen's give false and change
	// nothing. When SDL refuses the mode (reported on standard error), the
	// previous screen, if any, is opened again, since SDL may already have
	// let go of it; only if that fails too is there no screen. vsync and
	// fsaa are not used.
	bool setMode(int width, int height, bool fullscreen, bool vsync, int fsaa);
	// The full-screen sizes SDL lists, ended by null; null when SDL has none
	// to list or allows any size. The list belongs to SDL.
	SDL_Rect **getModes() const;

	// Fills the whole target (the canvas that is set, or else the screen)
	// with the background colour, whatever the scissor: the pixels boxRGBA
	// gives, through SDL_FillRect.
	void clear();
	// Shows the screen in the window (Window::present).
	void present();

	// Each component is kept as its low 8 bits.
	void setColor(int r, int g, int b, int a);
	// The background is always opaque.
	void setBackgroundColor(int r, int g, int b);
	Color getColor() const;
	Color getBackgroundColor() const;

	void setCaption(const char *title);
	// The window title, or null while there is none.
	const char *getCaption() const;

	// The transform: push saves a copy (at most MAX_STACK_DEPTH), pop brings
	// back the last one saved; each throws Exception when it cannot.
	static const size_t MAX_STACK_DEPTH = 64;
	void push();
	void pop();
	void translate(double dx, double dy);
	void rotate(double angle);
	void scale(double sx, double sy);
	void origin();

	// The rectangle outside which no drawing call writes, in the target's
	// pixels, unaffected by the transform; width and height at least 0.
	void setScissor(int x, int y, int width, int height);
	void setScissor();
	// False while there is no scissor.
	bool getScissor(int &x, int &y, int &width, int &height) const;

	// The width of lines and outlines in pixels (1 at first), 1 to
	// MAX_LINE_WIDTH. Wider lines are drawn as thick lines (thickLineRGBA);
	// outlines of rectangles as bands around the rectangle's edges, of
	// circles as a ring, the stroke centred on the outline.
	static const int MAX_LINE_WIDTH = 255;
	void setLineWidth(float width);
	float getLineWidth() const;

	// Drawing goes to canvas, or to the screen for null; the module holds a
	// reference on the canvas that is set.
	void setCanvas(Canvas *canvas);
	Canvas *getCanvas() const;
	// A new black canvas in the screen's format.
	Canvas *newCanvas(int width, int height) const;

	int getWidth() const;
	int getHeight() const;
	bool isCreated() const;
	// The screen surface; null before a mode is set.
	SDL_Surface *getSurface() const;

	// Shapes in the current colour on the target, each one SDL_gfx call
	// (wide outlines a few), clipped by SDL_gfx to the target's clip
	// rectangle, the scissor. Nothing is drawn while there is neither a
	// screen nor a canvas. Rectangles include both corners, so they cover
	// width + 1 by height + 1 pixels. A filled rectangle in an opaque colour
	// needs no blending and is one SDL_FillRect with the pixels boxRGBA
	// gives.
	void rectangle(DrawMode mode, Sint16 x, Sint16 y, Sint16 width, Sint16 height);
	void circle(DrawMode mode, Sint16 x, Sint16 y, Sint16 radius);
	void triangle(DrawMode mode, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3, Sint16 y3);
	void point(Sint16 x, Sint16 y);
	void line(Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2);
	// count vertices, one from each of xs and ys.
	void polygon(DrawMode mode, const Sint16 *xs, const Sint16 *ys, int count);

	// Shapes through a transform that turns or scales (for a translation,
	// the calls above take the moved coordinates): the shape's points are
	// mapped and the shape drawn as the polygon or line they become, lines
	// in the line width.
	void transformedRectangle(DrawMode mode, double x, double y, double width, double height);
	void transformedCircle(DrawMode mode, double x, double y, double radius);
	void transformedPoint(double x, double y);
	void transformedLine(double x1, double y1, double x2, double y2);
	void transformedPolygon(DrawMode mode, const double *xs, const double *ys, int count);

	// A new image of the pixels of data, drawn onto whatever screen exists
	// when it is drawn; null when SDL cannot make its surface.
	Image *newImage(image::ImageData *data);
	Quad *newQuad(int x, int y, int w, int h, int sw, int sh);
	// New image data holding the screen as it is now: each 5- or 6-bit level
	// widened to 8 bits by repeating its bits, alpha 255. Throws Exception
	// while there is no screen.
	image::ImageData *newScreenshot() const;

	// The font print and printf use, or null; the module holds one reference
	// on it.
	void setFont(Font *font);
	Font *getFont() const;

private:
	// Where drawing goes: the canvas's surface, or else the screen.
	SDL_Surface *getTarget() const;
	// Gives the target the scissor as its clip rectangle.
	void applyScissor() const;
	void thickLine(Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2);
	// The box with corners (x1, y1) and (x2, y2), both included, in the
	// current colour.
	void box(int x1, int y1, int x2, int y2);

	Color color;
	Color backgroundColor;
	int width;
	int height;
	SDL_Surface *screen;
	// The SDL flags and the window scale of the current screen, to open it
	// again after a refusal.
	Uint32 screenFlags;
	int screenScale;
	// The turned and scaled copies of every image, under one memory budget.
	std::shared_ptr<TransformCache> transforms;
	Font *font;
	Canvas *canvas;
	std::vector<Transform> savedTransforms;
	bool scissored;
	int scissorX, scissorY, scissorWidth, scissorHeight;
	float lineWidth;
};

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_GRAPHICS_H
