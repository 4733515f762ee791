/*
 * Records 16-bit screen pictures as a looping animated GIF. The caller's thread copies each
 * picture to RGB565 and holds one back, because a frame's delay is known only once a different
 * picture follows it. Frames with known delays pass through a short locked queue to a worker
 * thread, which finds the changed rectangle, picks a palette and writes through giflib. Finishing
 * queues the held frame, lets the worker drain the queue and joins it, and only then closes the
 * file. Built without KIVO_GIF, construction throws and the other members do next to nothing.
 */
#include "modules/graphics/sdl/GifRecorder.h"

#include "common/Exception.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#ifdef KIVO_GIF
#include <gif_lib.h>
#endif

namespace kivo
{
namespace graphics
{
namespace sdl
{

#ifdef KIVO_GIF

namespace
{

// The shortest time a frame is shown, in hundredths of a second.
const long long MIN_DELAY = 2;
// The frames waiting for the worker at most.
const size_t MAX_QUEUED = 4;
// A GIF pixel is one byte at most, so a palette index runs from 0 to 255.
const int MAX_COLORS = 256;

// The screen pixel at (x, y) as RGB565, whatever the screen's 16-bit layout.
uint16_t rgb565(const SDL_Surface *screen, const uint16_t *row, int x)
{
	const SDL_PixelFormat *f = screen->format;
	const Uint32 v = row[x];
	// Shifting up by the loss gives an 8-bit level, and shifting down cuts it to 5 or 6 bits. On a
	// screen with 5 green bits, level 31 becomes 248 and then 62, so the low bit is simply 0.
	const Uint32 r = ((v & f->Rmask) >> f->Rshift) << f->Rloss >> 3;
	const Uint32 g = ((v & f->Gmask) >> f->Gshift) << f->Gloss >> 2;
	const Uint32 b = ((v & f->Bmask) >> f->Bshift) << f->Bloss >> 3;
	return (uint16_t) (r << 11 | g << 5 | b);
}

// Each level widened to 8 bits by repeating its bits, as screenshots are.
GifColorType colorOf(uint16_t c)
{
	const unsigned r = c >> 11, g = (c >> 5) & 63, b = c & 31;
	GifColorType color;
	// The top levels reach full white: red 31 gives 248 | 7 = 255 and green 63 gives 252 | 3 =
	// 255.
	color.Red = (GifByteType) (r << 3 | r >> 2);
	color.Green = (GifByteType) (g << 2 | g >> 4);
	color.Blue = (GifByteType) (b << 3 | b >> 2);
	return color;
}

// giflib's output callback. UserData is the stream handed to EGifOpen, and a count shorter than
// asked for makes giflib report a write error.
int writeBytes(GifFileType *gif, const GifByteType *bytes, int count)
{
	FILE *file = static_cast<FILE *>(gif->UserData);
	return (int) fwrite(bytes, 1, (size_t) count, file);
}

// A giflib colour map of the colours, padded to the power of two it needs.
ColorMapObject *newMap(const std::vector<uint16_t> &colors)
{
	// Five colours give a map of 8 entries, the last three black. A single colour still gives 2,
	// the smallest table a GIF can hold.
	int size = 2;
	while (size < (int) colors.size())
		size *= 2;
	std::vector<GifColorType> entries((size_t) size, GifColorType{0, 0, 0});
	for (size_t i = 0; i < colors.size(); i++)
		entries[i] = colorOf(colors[i]);
	ColorMapObject *map = GifMakeMapObject(size, entries.data());
	if (map == nullptr)
		throw Exception("Out of memory.");
	return map;
}

} // anonymous namespace

bool GifRecorder::isAvailable()
{
	return true;
}

// Both index tables have one entry for every RGB565 value, with -1 for a colour that has no
// palette place. The worker starts last, since it uses the other members at once.
GifRecorder::GifRecorder(const std::string &path)
	: path(path)
	, file(nullptr)
	, gif(nullptr)
	, width(0)
	, height(0)
	, keeping(false)
	, keptSince(0)
	, lastDelay(0)
	, globalIndex(65536, -1)
	, frameIndex(65536, -1)
	, frames(0)
	, failed(false)
	, closing(false)
	, finished(false)
{
	file = fopen(path.c_str(), "wb");
	if (file == nullptr)
		throw Exception("Could not record to %s: %s", path.c_str(), strerror(errno));
	int error = 0;
	gif = EGifOpen(file, writeBytes, &error);
	if (gif == nullptr)
	{
		// The destructor does not run when a constructor throws, so the stream is closed by hand
		// here.
		fclose(file);
		throw Exception("Could not record to %s: %s", path.c_str(), GifErrorString(error));
	}
	worker = std::thread(&GifRecorder::run, this);
}

GifRecorder::~GifRecorder()
{
	// Passing the kept frame's own start time makes its measured duration 0, so finish falls back
	// to the previous delay or MIN_DELAY, whichever is longer.
	if (!finished)
		finish(keptSince * 10.0);
}

void GifRecorder::add(const SDL_Surface *screen, double milliseconds)
{
	if (finished || failed || screen == nullptr || screen->format->BytesPerPixel != 2)
		return;
	// Width 0 means no picture has been taken yet; the first one fixes the size of the file.
	if (width == 0)
	{
		width = screen->w;
		height = screen->h;
	}
	// The file has one size: frames of a screen opened at another are left out.
	if (screen->w != width || screen->h != height)
		return;

	std::vector<uint16_t> &next = taken;
	next.resize((size_t) width * height);
	const bool locked = SDL_MUSTLOCK(screen);
	if (locked && SDL_LockSurface(const_cast<SDL_Surface *>(screen)) < 0)
		return;
	const SDL_PixelFormat *f = screen->format;
	const bool is565 = f->Rmask == 0xF800 && f->Gmask == 0x07E0 && f->Bmask == 0x001F;
	for (int y = 0; y < height; y++)
	{
		// Rows are found by the pitch, which may be larger than the width in bytes; the copy is
		// packed without gaps.
		const uint16_t *row = reinterpret_cast<const uint16_t *>(
			static_cast<const Uint8 *>(screen->pixels) + (size_t) y * screen->pitch);
		uint16_t *out = next.data() + (size_t) y * width;
		if (is565)
			memcpy(out, row, (size_t) width * 2);
		else
			for (int x = 0; x < width; x++)
				out[x] = rgb565(screen, row, x);
	}
	if (locked)
		SDL_UnlockSurface(const_cast<SDL_Surface *>(screen));

	const long long now = std::llround(milliseconds / 10);
	if (!keeping)
	{
		// Swapping hands the old buffer back to taken, so the next call can fill it without
		// allocating again.
		kept.swap(next);
		keptSince = now;
		keeping = true;
		return;
	}
	// The same picture again is the kept frame shown for longer.
	if (next == kept)
		return;
	// A kept frame younger than MIN_DELAY is replaced unwritten, and its successor inherits its
	// start. With A at 100 ms, B at 110 and C at 130, the times are 10, 11 and 13: B replaces A,
	// then is written with delay 3.
	if (now - keptSince >= MIN_DELAY)
	{
		write((int) (now - keptSince));
		keptSince = now;
	}
	kept.swap(next);
}

void GifRecorder::addLast(const SDL_Surface *screen, double milliseconds)
{
	// Moves the time on so that the kept frame lasts at least as long as the one before it and is
	// written, not replaced. Kept since 10 with a last delay of 3, the final picture comes no
	// earlier than 130 ms.
	if (keeping)
		milliseconds = std::max(milliseconds, (double) (keptSince + std::max(lastDelay, MIN_DELAY)) * 10);
	add(screen, milliseconds);
}

void GifRecorder::writeHeader(const std::vector<uint16_t> &colors)
{
	GifFileType *g = static_cast<GifFileType *>(gif);
	EGifSetGifVersion(g, true);
	// With more than 256 colours the file gets no global map; globalColors then stays empty and
	// every frame brings its own map.
	ColorMapObject *map = colors.size() <= (size_t) MAX_COLORS ? newMap(colors) : nullptr;
	int result = EGifPutScreenDesc(g, width, height, 8, 0, map);
	// giflib copies the map into its own structure, so this one is freed whether or not the call
	// succeeded. A null map is accepted.
	GifFreeMapObject(map);
	if (result == GIF_ERROR)
		return;
	if (colors.size() <= (size_t) MAX_COLORS)
	{
		globalColors = colors;
		for (size_t i = 0; i < colors.size(); i++)
			globalIndex[colors[i]] = (int16_t) i;
	}
	// Played over and over.
	static const GifByteType loop[] = {1, 0, 0};
	if (EGifPutExtensionLeader(g, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR)
		if (EGifPutExtensionBlock(g, 11, "NETSCAPE2.0") != GIF_ERROR)
			if (EGifPutExtensionBlock(g, sizeof loop, loop) != GIF_ERROR)
				EGifPutExtensionTrailer(g);
}

void GifRecorder::write(int delay)
{
	// The worker encodes a frame in a few milliseconds, so the queue stays
	// short; when it is full the game waits for it.
	std::unique_lock<std::mutex> lock(queueLock);
	queueSpace.wait(lock, [&]() { return queue.size() < MAX_QUEUED; });
	// The queue gets its own copy of the pixels, so the caller can go on swapping kept while the
	// worker encodes.
	queue.push_back(Queued{kept, delay});
	lastDelay = delay;
	queueReady.notify_one();
}

void GifRecorder::run()
{
	std::unique_lock<std::mutex> lock(queueLock);
	while (true)
	{
		// Closing ends the loop only once the queue is empty, so frames queued before finish are
		// still handled.
		queueReady.wait(lock, [&]() { return !queue.empty() || closing; });
		if (queue.empty())
			return;
		Queued next = std::move(queue.front());
		queue.pop_front();
		queueSpace.notify_one();
		// Encoding runs unlocked, so the caller can queue more frames meanwhile.
		lock.unlock();
		// After a failure frames are still taken off the queue but dropped; otherwise a caller
		// waiting in write for space would never wake.
		if (!failed)
		{
			try
			{
				encode(next.pixels, next.delay);
			}
			catch (const std::exception &e)
			{
				problem = e.what();
			}
			failed = !problem.empty();
		}
		lock.lock();
	}
}

void GifRecorder::encode(const std::vector<uint16_t> &frame, int delay)
{
	GifFileType *g = static_cast<GifFileType *>(gif);

	// The rectangle that changed since the last frame written; all of the
	// first frame.
	int left = 0, top = 0, right = width - 1, bottom = height - 1;
	if (frames > 0)
	{
		// Starts as an empty rectangle that the first differing pixel opens. It stays empty when a
		// brief change was dropped and the picture went back to the one last written; that frame
		// still has to carry its delay.
		left = width;
		top = height;
		right = bottom = -1;
		for (int y = 0; y < height; y++)
		{
			const uint16_t *a = frame.data() + (size_t) y * width, *b = written.data() + (size_t) y * width;
			for (int x = 0; x < width; x++)
			{
				if (a[x] != b[x])
				{
					left = std::min(left, x);
					right = std::max(right, x);
					top = std::min(top, y);
					bottom = std::max(bottom, y);
				}
			}
		}
		// A frame must hold a pixel: the corner, unchanged.
		if (right < 0)
			left = top = right = bottom = 0;
	}
	const int w = right - left + 1, h = bottom - top + 1;

	// The rectangle's colours, up to one more than a palette holds; index
	// is left all -1 again below.
	std::vector<int16_t> &index = frameIndex;
	std::vector<uint16_t> colors;
	// Stays true only while each colour found also has a place in the global palette, in which
	// case the frame needs no map of its own.
	bool inGlobal = !globalColors.empty();
	for (int y = top; y <= bottom && colors.size() <= (size_t) MAX_COLORS; y++)
	{
		const uint16_t *row = frame.data() + (size_t) y * width;
		for (int x = left; x <= right; x++)
		{
			if (index[row[x]] < 0)
			{
				if (colors.size() == (size_t) MAX_COLORS)
				{
					// The 257th colour is only a marker that the palette overflowed. It gets no
					// index, and the break leaves the row while the outer condition ends the scan.
					colors.push_back(row[x]);
					break;
				}
				index[row[x]] = (int16_t) colors.size();
				colors.push_back(row[x]);
				inGlobal = inGlobal && globalIndex[row[x]] >= 0;
			}
		}
	}
	if (frames == 0)
	{
		writeHeader(colors);
		// The first frame's colours have just become the global palette, if they fitted.
		inGlobal = !globalColors.empty();
	}

	std::vector<GifByteType> pixels((size_t) w * h);
	ColorMapObject *map = nullptr;
	if (colors.size() <= (size_t) MAX_COLORS)
	{
		const std::vector<int16_t> &use = inGlobal ? globalIndex : index;
		for (int y = 0; y < h; y++)
		{
			const uint16_t *row = frame.data() + (size_t) (top + y) * width + left;
			for (int x = 0; x < w; x++)
				pixels[(size_t) y * w + x] = (GifByteType) use[row[x]];
		}
		if (!inGlobal)
			map = newMap(colors);
	}
	// Clears only the entries this frame set, which is far cheaper than refilling all 65536.
	for (uint16_t c : colors)
		index[c] = -1;
	if (colors.size() > (size_t) MAX_COLORS)
	{
		std::vector<GifByteType> red((size_t) w * h), green((size_t) w * h), blue((size_t) w * h);
		for (int y = 0; y < h; y++)
		{
			const uint16_t *row = frame.data() + (size_t) (top + y) * width + left;
			for (int x = 0; x < w; x++)
			{
				GifColorType c = colorOf(row[x]);
				red[(size_t) y * w + x] = c.Red;
				green[(size_t) y * w + x] = c.Green;
				blue[(size_t) y * w + x] = c.Blue;
			}
		}
		std::vector<GifColorType> entries(MAX_COLORS, GifColorType{0, 0, 0});
		int size = MAX_COLORS;
		if (GifQuantizeBuffer(
				(unsigned) w, (unsigned) h, &size, red.data(), green.data(), blue.data(), pixels.data(), entries.data())
			== GIF_ERROR)
		{
			problem = "Could not reduce a frame's colours: out of memory.";
			return;
		}
		// The map takes all 256 entries whatever size now says, because giflib accepts only powers
		// of two; unused entries do no harm.
		map = GifMakeMapObject(MAX_COLORS, entries.data());
		if (map == nullptr)
			throw Exception("Out of memory.");
	}

	GraphicsControlBlock control;
	// The earlier picture must stay on show, as the frame covers only the rectangle that changed.
	control.DisposalMode = DISPOSE_DO_NOT;
	control.UserInputFlag = false;
	control.DelayTime = delay;
	control.TransparentColor = NO_TRANSPARENT_COLOR;
	GifByteType extension[4];
	EGifGCBToExtension(&control, extension);
	// A null map tells giflib that the frame uses the global palette.
	bool ok = EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_ERROR
		&& EGifPutImageDesc(g, left, top, w, h, false, map) != GIF_ERROR;
	GifFreeMapObject(map);
	for (int y = 0; ok && y < h; y++)
		ok = EGifPutLine(g, pixels.data() + (size_t) y * w, w) != GIF_ERROR;
	if (!ok)
	{
		problem = std::string("Could not write ") + path + ": " + GifErrorString(g->Error);
		return;
	}
	// Updated only after a complete write, so the next rectangle is measured against what the file
	// really shows.
	written = frame;
	frames++;
}

std::string GifRecorder::finish(double milliseconds)
{
	if (finished)
		return problem;
	finished = true;
	// The last frame has no successor to time it, so it lasts until the given time, but no less
	// than the previous delay or MIN_DELAY.
	if (keeping && !failed)
		write((int) std::max({MIN_DELAY, lastDelay, std::llround(milliseconds / 10) - keptSince}));
	{
		// Setting closing under the lock keeps the worker from missing it between testing its
		// condition and going to sleep.
		std::lock_guard<std::mutex> lock(queueLock);
		closing = true;
		queueReady.notify_one();
	}
	// From here on only this thread touches problem, frames and the GIF, so they can be read and
	// closed without the lock.
	worker.join();
	if (frames == 0 && problem.empty())
		problem = "no frame was shown";
	int error = 0;
	if (EGifCloseFile(static_cast<GifFileType *>(gif), &error) == GIF_ERROR && problem.empty())
		problem = std::string("Could not write ") + path + ": " + GifErrorString(error);
	gif = nullptr;
	// giflib closes the stream it was given only when it opened it itself.
	if ((ferror(file) || fclose(file) != 0) && problem.empty())
		problem = std::string("Could not write ") + path + ": " + strerror(errno);
	file = nullptr;
	return problem;
}

#else // no giflib

// Lets a caller find out beforehand that construction would throw in this build.
bool GifRecorder::isAvailable()
{
	return false;
}

// Nothing is ever made: no member of a recorder is read.
GifRecorder::GifRecorder(const std::string &)
{
	throw Exception("This build records no GIF files: it was made without giflib.");
}

GifRecorder::~GifRecorder()
{
}

void GifRecorder::add(const SDL_Surface *, double)
{
}

void GifRecorder::addLast(const SDL_Surface *, double)
{
}

void GifRecorder::writeHeader(const std::vector<uint16_t> &)
{
}

void GifRecorder::write(int)
{
}

void GifRecorder::run()
{
}

void GifRecorder::encode(const std::vector<uint16_t> &, int)
{
}

std::string GifRecorder::finish(double)
{
	return problem;
}

#endif

// Counts frames fully encoded, so queued ones are missing until finish has returned; repeated
// pictures merge into one.
int GifRecorder::getFrames() const
{
	return frames;
}

const std::string &GifRecorder::getPath() const
{
	return path;
}

} // sdl
} // graphics
} // kivo
