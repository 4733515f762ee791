#include "modules/graphics/sdl/Graphics.h"

#include "common/Exception.h"
#include "common/FrameCounts.h"
#include "common/numbers.h"
#include "modules/graphics/sdl/Target.h"
#include "modules/graphics/sdl/Window.h"
#include "modules/graphics/sdl/Workbench.h"
#include "modules/image/sdl/ImageData.h"

#include <SDL_gfxPrimitives.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// SDL 1.2's flags for the mode calls: only the full-screen flag is ever
// passed to mode checks and changes; the mode list asks for full-screen
// OpenGL modes.
static const Uint32 FULLSCREEN_FLAG = SDL_FULLSCREEN;
static const Uint32 MODE_LIST_FLAGS = SDL_FULLSCREEN | SDL_OPENGL;
static const int SCREEN_DEPTH = 16;

// putenv keeps the string itself, so it must live as long as the process.
static char centredWindow[] = "SDL_VIDEO_CENTERED=center";

Graphics::Graphics()
	: width(0)
	, height(0)
	, screen(nullptr)
	, screenFlags(0)
	, screenScale(1)
	, transforms(std::make_shared<TransformCache>())
	, font(nullptr)
	, canvas(nullptr)
	, scissored(false)
	, scissorX(0)
	, scissorY(0)
	, scissorWidth(0)
	, scissorHeight(0)
	, lineWidth(1)
{
	putenv(centredWindow);
	setColor(255, 255, 255, 255);
	setBackgroundColor(0, 0, 0);

	Window::hold();
}

Graphics::~Graphics()
{
	setFont(nullptr);
	setCanvas(nullptr);
	Target::setTransform(Transform());
	Window::release();
}

void Graphics::setFont(Font *font)
{
	if (font != nullptr)
		font->retain();
	if (this->font != nullptr)
		this->font->release();
	this->font = font;
}

Font *Graphics::getFont() const
{
	return font;
}

const char *Graphics::getName() const
{
	return "kivo.graphics.sdl";
}

bool Graphics::isScreenSize(int width, int height)
{
	return width > 0 && width <= MAX_SCREEN_SIDE && height > 0 && height <= MAX_SCREEN_SIDE;
}

bool Graphics::checkMode(int width, int height, bool fullscreen) const
{
	if (!isScreenSize(width, height))
		return false;
	Uint32 flags = fullscreen ? FULLSCREEN_FLAG : 0;
	int scale = Window::scaleFor(width, height, MAX_SCREEN_SIDE);
	return SDL_VideoModeOK(width * scale, height * scale, SCREEN_DEPTH, flags) >= SCREEN_DEPTH;
}

bool Graphics::setMode(int width, int height, bool fullscreen, bool, int)
{
	if (!isScreenSize(width, height))
		return false;
	Uint32 flags = fullscreen ? FULLSCREEN_FLAG : 0;
	int scale = Window::scaleFor(width, height, MAX_SCREEN_SIDE);
	SDL_Surface *opened = Window::open(width, height, scale, flags);
	if (opened == nullptr)
	{
		fprintf(stderr, "Could not set video mode: %s\n", SDL_GetError());
		// A refused mode change may already have freed the old screen's
		// pixels while SDL still holds the surface; opening the old mode
		// again gives SDL (and the mouse, the cursor and its shutdown) a
		// sound screen.
		if (screen != nullptr)
			screen = Window::open(this->width, this->height, screenScale, screenFlags);
		return false;
	}
	screen = opened;
	screenFlags = flags;
	screenScale = scale;
	this->width = width;
	this->height = height;
	applyScissor();
	return true;
}

SDL_Rect **Graphics::getModes() const
{
	SDL_Rect **modes = SDL_ListModes(nullptr, MODE_LIST_FLAGS);
	if (modes == (SDL_Rect **) -1)
		return nullptr;
	return modes;
}

// Fills the box with the corners (x1, y1) and (x2, y2), both included and
// in either order, clipped to the screen's clip rectangle, with one opaque
// colour. These are the pixels boxRGBA writes for an opaque colour, which it
// stores as SDL_MapRGBA gives it without blending; SDL_FillRect writes them
// in whole words.
static void fillBox(SDL_Surface *screen, int x1, int y1, int x2, int y2, const Color &color)
{
	const SDL_Rect &clip = screen->clip_rect;
	int left = std::max(std::min(x1, x2), (int) clip.x);
	int right = std::min(std::max(x1, x2), clip.x + clip.w - 1);
	int top = std::max(std::min(y1, y2), (int) clip.y);
	int bottom = std::min(std::max(y1, y2), clip.y + clip.h - 1);
	if (left > right || top > bottom)
		return;
	SDL_Rect box = {(Sint16) left, (Sint16) top, (Uint16) (right - left + 1), (Uint16) (bottom - top + 1)};
	frameCounts().filledPixels += (uint64_t) box.w * box.h;
	SDL_FillRect(screen, &box, SDL_MapRGBA(screen->format, color.r, color.g, color.b, color.a));
}

void Graphics::clear()
{
	Workbench::get().mark(PHASE_DRAW);
	SDL_Surface *target = getTarget();
	if (target == nullptr)
		return;
	// The background is opaque. The far corner lies one pixel outside the
	// target and is clipped.
	if (!scissored)
	{
		fillBox(target, 0, 0, target->w, target->h, backgroundColor);
		return;
	}
	SDL_Rect clip = target->clip_rect;
	SDL_SetClipRect(target, nullptr);
	fillBox(target, 0, 0, target->w, target->h, backgroundColor);
	SDL_SetClipRect(target, &clip);
}

void Graphics::present()
{
	if (screen == nullptr)
		return;
	Workbench &workbench = Workbench::get();
	workbench.beforeFlip(*this, screen);
	Window::present();
	workbench.afterFlip(screen);
}

// Counts a shape covering about the given number of pixels, at most the
// target's.
static void countShape(const SDL_Surface *target, double pixels)
{
	FrameCounts &counts = frameCounts();
	counts.shapes++;
	const double most = (double) target->w * target->h;
	counts.shapePixels += (uint64_t) std::min(std::fabs(pixels), most);
}

// The length of the line from (x1, y1) to (x2, y2) in pixels drawn.
static double lineLength(double x1, double y1, double x2, double y2)
{
	return std::max(std::fabs(x2 - x1), std::fabs(y2 - y1)) + 1;
}

void Graphics::setColor(int r, int g, int b, int a)
{
	color.r = (Uint8) r;
	color.g = (Uint8) g;
	color.b = (Uint8) b;
	color.a = (Uint8) a;
}

void Graphics::setBackgroundColor(int r, int g, int b)
{
	backgroundColor.r = (Uint8) r;
	backgroundColor.g = (Uint8) g;
	backgroundColor.b = (Uint8) b;
	backgroundColor.a = 255;
}

Color Graphics::getColor() const
{
	return color;
}

Color Graphics::getBackgroundColor() const
{
	return backgroundColor;
}

void Graphics::setCaption(const char *title)
{
	SDL_WM_SetCaption(title, nullptr);
}

const char *Graphics::getCaption() const
{
	char *title = nullptr;
	SDL_WM_GetCaption(&title, nullptr);
	return title;
}

int Graphics::getWidth() const
{
	return width;
}

int Graphics::getHeight() const
{
	return height;
}

bool Graphics::isCreated() const
{
	return screen != nullptr;
}

SDL_Surface *Graphics::getSurface() const
{
	return screen;
}

SDL_Surface *Graphics::getTarget() const
{
	return canvas != nullptr ? canvas->getSurface() : screen;
}

void Graphics::push()
{
	if (savedTransforms.size() >= MAX_STACK_DEPTH)
		throw Exception("Maximum stack depth reached.");
	savedTransforms.push_back(Target::getTransform());
}

void Graphics::pop()
{
	if (savedTransforms.empty())
		throw Exception("Minimum stack depth reached.");
	Target::setTransform(savedTransforms.back());
	savedTransforms.pop_back();
}

void Graphics::translate(double dx, double dy)
{
	Transform t = Target::getTransform();
	t.translate(dx, dy);
	Target::setTransform(t);
}

void Graphics::rotate(double angle)
{
	Transform t = Target::getTransform();
	t.rotate(angle);
	Target::setTransform(t);
}

void Graphics::scale(double sx, double sy)
{
	Transform t = Target::getTransform();
	t.scale(sx, sy);
	Target::setTransform(t);
}

void Graphics::origin()
{
	Target::setTransform(Transform());
}

void Graphics::applyScissor() const
{
	SDL_Surface *target = getTarget();
	if (target == nullptr)
		return;
	if (!scissored)
	{
		SDL_SetClipRect(target, nullptr);
		return;
	}
	// Cut to the target first: every side then fits SDL's 16-bit fields.
	int left = std::max(scissorX, 0);
	int top = std::max(scissorY, 0);
	int right = (int) std::min<long long>((long long) scissorX + scissorWidth, target->w);
	int bottom = (int) std::min<long long>((long long) scissorY + scissorHeight, target->h);
	SDL_Rect clip = {(Sint16) left, (Sint16) top, 0, 0};
	if (right > left && bottom > top)
	{
		clip.w = (Uint16) (right - left);
		clip.h = (Uint16) (bottom - top);
	}
	SDL_SetClipRect(target, &clip);
}

void Graphics::setScissor(int x, int y, int width, int height)
{
	scissored = true;
	scissorX = x;
	scissorY = y;
	scissorWidth = width;
	scissorHeight = height;
	applyScissor();
}

void Graphics::setScissor()
{
	scissored = false;
	applyScissor();
}

bool Graphics::getScissor(int &x, int &y, int &width, int &height) const
{
	x = scissorX;
	y = scissorY;
	width = scissorWidth;
	height = scissorHeight;
	return scissored;
}

void Graphics::setLineWidth(float width)
{
	lineWidth = width;
}

float Graphics::getLineWidth() const
{
	return lineWidth;
}

void Graphics::setCanvas(Canvas *c)
{
	// The canvas that stops being the target is drawn on by nothing until
	// it is set again, and draws whole.
	if (canvas != nullptr)
		SDL_SetClipRect(canvas->getSurface(), nullptr);
	else if (screen != nullptr)
		SDL_SetClipRect(screen, nullptr);
	if (c != nullptr)
		c->retain();
	if (canvas != nullptr)
		canvas->release();
	canvas = c;
	Target::setCanvas(c != nullptr ? c->getSurface() : nullptr);
	applyScissor();
}

Canvas *Graphics::getCanvas() const
{
	return canvas;
}

Canvas *Graphics::newCanvas(int width, int height) const
{
	return new Canvas(width, height, screen != nullptr ? screen->format : nullptr);
}

void Graphics::box(int x1, int y1, int x2, int y2)
{
	SDL_Surface *target = getTarget();
	if (color.a == SDL_ALPHA_OPAQUE)
		fillBox(target, x1, y1, x2, y2, color);
	else
		boxRGBA(target, (Sint16) x1, (Sint16) y1, (Sint16) x2, (Sint16) y2, color.r, color.g, color.b, color.a);
}

// The pixels a line width w adds before and after a one-pixel line: the
// stroke is centred on it, its odd pixel after.
static void strokeSides(float w, int &before, int &after)
{
	int width = (int) std::lround(w);
	before = (width - 1) / 2;
	after = width - 1 - before;
}

void Graphics::thickLine(Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2)
{
	SDL_Surface *target = getTarget();
	int width = (int) std::lround(lineWidth);
	if (width <= 1)
	{
		lineRGBA(target, x1, y1, x2, y2, color.r, color.g, color.b, color.a);
		return;
	}
	// A level or upright line is the box of its width; SDL_gfx's thick line
	// covers one pixel more across for even widths.
	int before = 0, after = 0;
	strokeSides(lineWidth, before, after);
	if (y1 == y2)
		box(x1, y1 - before, x2, y2 + after);
	else if (x1 == x2)
		box(x1 - before, y1, x2 + after, y2);
	else
		thickLineRGBA(target, x1, y1, x2, y2, (Uint8) width, color.r, color.g, color.b, color.a);
}

void Graphics::rectangle(DrawMode mode, Sint16 x, Sint16 y, Sint16 width, Sint16 height)
{
	SDL_Surface *target = getTarget();
	if (target == nullptr)
		return;
	const double w = std::fabs((double) width) + 1, h = std::fabs((double) height) + 1;
	if (mode == DRAW_FILL && color.a == SDL_ALPHA_OPAQUE)
		frameCounts().shapes++;
	else
		countShape(target, mode == DRAW_FILL ? w * h : 2 * (w + h));
	Sint16 x2 = (Sint16) (x + width);
	Sint16 y2 = (Sint16) (y + height);
	if (mode == DRAW_FILL)
	{
		box(x, y, x2, y2);
		return;
	}
	if (lineWidth < 1.5f)
	{
		rectangleRGBA(target, x, y, x2, y2, color.r, color.g, color.b, color.a);
		return;
	}

	// Four bands that do not overlap, so a translucent outline is blended
	// once everywhere; when they would meet, the whole box.
	int before = 0, after = 0;
	strokeSides(lineWidth, before, after);
	int left = std::min<int>(x, x2), right = std::max<int>(x, x2);
	int top = std::min<int>(y, y2), bottom = std::max<int>(y, y2);
	if (top + after + 1 > bottom - before - 1 || left + after + 1 > right - before - 1)
	{
		box(left - before, top - before, right + after, bottom + after);
		return;
	}
	box(left - before, top - before, right + after, top + after);
	box(left - before, bottom - before, right + after, bottom + after);
	box(left - before, top + after + 1, left + after, bottom - before - 1);
	box(right - before, top + after + 1, right + after, bottom - before - 1);
}

// The points of a circle's outline as a polygon: enough that no side is
// longer than a few pixels on the target.
static int circleSides(double radius)
{
	double sides = std::ceil(std::fabs(radius) * 1.5);
	return (int) std::max(16.0, std::min(sides, 256.0));
}

// The screen coordinate of a mapped point, by the coordinate rule.
static Sint16 toCoordinate(double position)
{
	return luax_tocoordinate(position);
}

void Graphics::circle(DrawMode mode, Sint16 x, Sint16 y, Sint16 radius)
{
	SDL_Surface *target = getTarget();
	if (target == nullptr)
		return;
	countShape(target, mode == DRAW_FILL ? M_PI * radius * radius : 2 * M_PI * radius);
	if (mode == DRAW_FILL)
	{
		filledCircleRGBA(target, x, y, radius, color.r, color.g, color.b, color.a);
		return;
	}
	if (lineWidth < 1.5f)
	{
		circleRGBA(target, x, y, radius, color.r, color.g, color.b, color.a);
		return;
	}

	// A ring: the outer outline, then the inner one the other way round, as
	// one polygon that SDL_gfx fills between them.
	int before = 0, after = 0;
	strokeSides(lineWidth, before, after);
	double outer = std::fabs((double) radius) + after, inner = std::fabs((double) radius) - before;
	if (inner < 0)
		inner = 0;
	int sides = circleSides(outer);
	std::vector<Sint16> xs(2 * sides + 2), ys(2 * sides + 2);
	for (int i = 0; i <= sides; i++)
	{
		double t = 2 * M_PI * i / sides;
		xs[i] = toCoordinate(x + outer * std::cos(t));
		ys[i] = toCoordinate(y + outer * std::sin(t));
		xs[2 * sides + 1 - i] = toCoordinate(x + inner * std::cos(t));
		ys[2 * sides + 1 - i] = toCoordinate(y + inner * std::sin(t));
	}
	filledPolygonRGBA(target, xs.data(), ys.data(), (int) xs.size(), color.r, color.g, color.b, color.a);
}

void Graphics::triangle(DrawMode mode, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3, Sint16 y3)
{
	SDL_Surface *target = getTarget();
	if (target == nullptr)
		return;
	countShape(target,
		mode == DRAW_FILL ? ((double) (x2 - x1) * (y3 - y1) - (double) (x3 - x1) * (y2 - y1)) / 2
						  : lineLength(x1, y1, x2, y2) + lineLength(x2, y2, x3, y3) + lineLength(x3, y3, x1, y1));
	if (mode == DRAW_FILL)
		filledTrigonRGBA(target, x1, y1, x2, y2, x3, y3, color.r, color.g, color.b, color.a);
	else if (lineWidth < 1.5f)
		trigonRGBA(target, x1, y1, x2, y2, x3, y3, color.r, color.g, color.b, color.a);
	else
	{
		thickLine(x1, y1, x2, y2);
		thickLine(x2, y2, x3, y3);
		thickLine(x3, y3, x1, y1);
	}
}

void Graphics::point(Sint16 x, Sint16 y)
{
	SDL_Surface *target = getTarget();
	if (target == nullptr)
		return;
	countShape(target, 1);
	pixelRGBA(target, x, y, color.r, color.g, color.b, color.a);
}

void Graphics::line(Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2)
{
	SDL_Surface *target = getTarget();
	if (target == nullptr)
		return;
	countShape(target, lineLength(x1, y1, x2, y2));
	thickLine(x1, y1, x2, y2);
}

void Graphics::polygon(DrawMode mode, const Sint16 *xs, const Sint16 *ys, int count)
{
	SDL_Surface *target = getTarget();
	if (target == nullptr)
		return;
	double pixels = 0;
	for (int i = 0; i < count; i++)
	{
		const int j = (i + 1) % count;
		pixels += mode == DRAW_FILL ? ((double) xs[i] * ys[j] - (double) xs[j] * ys[i]) / 2
									: lineLength(xs[i], ys[i], xs[j], ys[j]);
	}
	countShape(target, pixels);
	if (mode == DRAW_FILL)
		filledPolygonRGBA(target, xs, ys, count, color.r, color.g, color.b, color.a);
	else if (lineWidth < 1.5f)
		polygonRGBA(target, xs, ys, count, color.r, color.g, color.b, color.a);
	else
	{
		for (int i = 0; i < count; i++)
		{
			int next = (i + 1) % count;
			thickLine(xs[i], ys[i], xs[next], ys[next]);
		}
	}
}

void Graphics::transformedRectangle(DrawMode mode, double x, double y, double width, double height)
{
	const double xs[] = {x, x + width, x + width, x};
	const double ys[] = {y, y, y + height, y + height};
	transformedPolygon(mode, xs, ys, 4);
}

void Graphics::transformedCircle(DrawMode mode, double x, double y, double radius)
{
	int sides = circleSides(radius * Target::getTransform().getStretch());
	std::vector<double> xs(sides), ys(sides);
	for (int i = 0; i < sides; i++)
	{
		double t = 2 * M_PI * i / sides;
		xs[i] = x + radius * std::cos(t);
		ys[i] = y + radius * std::sin(t);
	}
	transformedPolygon(mode, xs.data(), ys.data(), sides);
}

void Graphics::transformedPoint(double x, double y)
{
	double px = 0, py = 0;
	Target::getTransform().apply(x, y, px, py);
	point(toCoordinate(px), toCoordinate(py));
}

void Graphics::transformedLine(double x1, double y1, double x2, double y2)
{
	const Transform &t = Target::getTransform();
	double ax = 0, ay = 0, bx = 0, by = 0;
	t.apply(x1, y1, ax, ay);
	t.apply(x2, y2, bx, by);
	line(toCoordinate(ax), toCoordinate(ay), toCoordinate(bx), toCoordinate(by));
}

void Graphics::transformedPolygon(DrawMode mode, const double *xs, const double *ys, int count)
{
	if (getTarget() == nullptr || count <= 0)
		return;
	const Transform &t = Target::getTransform();
	std::vector<Sint16> mappedX(count), mappedY(count);
	for (int i = 0; i < count; i++)
	{
		double px = 0, py = 0;
		t.apply(xs[i], ys[i], px, py);
		mappedX[i] = toCoordinate(px);
		mappedY[i] = toCoordinate(py);
	}
	polygon(mode, mappedX.data(), mappedY.data(), count);
}

Image *Graphics::newImage(image::ImageData *data)
{
	Image *image = new Image(data, transforms);
	if (!image->loadVolatile())
	{
		image->release();
		return nullptr;
	}
	return image;
}

Quad *Graphics::newQuad(int x, int y, int w, int h, int sw, int sh)
{
	Quad::Viewport v = {x, y, w, h};
	return new Quad(v, sw, sh);
}

image::ImageData *Graphics::newScreenshot() const
{
	if (screen == nullptr)
		throw Exception("Could not take a screenshot: there is no screen.");
	return Canvas::readPixels(screen);
}

} // sdl
} // graphics
} // kivo
