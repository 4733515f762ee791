#ifndef KIVO_GRAPHICS_SDL_GIF_RECORDER_H
#define KIVO_GRAPHICS_SDL_GIF_RECORDER_H

// Records the frames of an RGB565 screen into an animated GIF file through
// giflib. Each frame is kept until the next one comes, so that it is written
// with the time it was shown; frames shown for less than a GIF tick pair
// (20 ms: GIF times are in hundredths, and readers slow anything faster
// down) give way to the frame after them, so the file runs at 50 frames a
// second at most, at the game's real times. Each frame's changed rectangle
// is written with its colours exactly when it has at most 256 of them, in
// the first frame's palette (the file's global one) when they all are in it,
// else in a palette of its own; a rectangle of more colours is reduced to
// 256 by giflib's median cut. The game's thread only takes the screen; a
// worker thread of the recorder's own encodes and writes the frames.

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kivo
{
namespace graphics
{
namespace sdl
{

class GifRecorder
{
public:
	// Opens path for writing; throws Exception when it cannot, or when the
	// build has no GIF support.
	explicit GifRecorder(const std::string &path);
	~GifRecorder();

	GifRecorder(const GifRecorder &) = delete;
	GifRecorder &operator=(const GifRecorder &) = delete;

	// Whether this build can record at all.
	static bool isAvailable();

	// Takes the screen as it is now, shown from milliseconds on (counted
	// from any fixed point, never going back).
	void add(const SDL_Surface *screen, double milliseconds);
	// Takes the screen as the last frame, drawn but never presented: the
	// frame before it keeps the time frames have been shown for.
	void addLast(const SDL_Surface *screen, double milliseconds);
	// Writes the frame still kept, as shown until milliseconds, and closes
	// the file. Returns the problem met while writing, or an empty string.
	std::string finish(double milliseconds);

	// Frames written so far.
	int getFrames() const;
	const std::string &getPath() const;

private:
	// Hands the kept frame, shown for delay hundredths, to the worker.
	void write(int delay);
	// The worker: encodes the frames handed to it until closing.
	void run();
	void encode(const std::vector<uint16_t> &frame, int delay);
	void writeHeader(const std::vector<uint16_t> &colors);

	std::string path;
	FILE *file;
	void *gif;
	int width, height;
	// The frame kept and when it came, in hundredths of a second; the last
	// frame written, against which the kept one's changes are found.
	std::vector<uint16_t> kept;
	std::vector<uint16_t> written;
	bool keeping;
	long long keptSince;
	// The time the last frame written was shown, in hundredths.
	long long lastDelay;
	// The file's global palette, as RGB565 levels, and its index of each.
	std::vector<uint16_t> globalColors;
	std::vector<int16_t> globalIndex;
	// The screen as add takes it, and the worker's index of a frame's
	// colours (-1 for none), both kept from frame to frame.
	std::vector<uint16_t> taken;
	std::vector<int16_t> frameIndex;
	// The worker's: the frames written and what went wrong, read once it
	// has ended; failed tells the game's thread to take no more frames.
	int frames;
	std::string problem;
	std::atomic<bool> failed;

	struct Queued
	{
		std::vector<uint16_t> pixels;
		int delay;
	};
	std::thread worker;
	std::mutex queueLock;
	std::condition_variable queueReady, queueSpace;
	std::deque<Queued> queue;
	bool closing;
	bool finished;
};

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_GIF_RECORDER_H
