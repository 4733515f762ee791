#ifndef KIVO_GRAPHICS_SDL_WORKBENCH_H
#define KIVO_GRAPHICS_SDL_WORKBENCH_H

// The desktop workbench's capture and stats overlay, one for the process,
// used on the main thread. F12 saves a PNG screenshot and F11 starts and
// stops a GIF recording, both in the save directory's screenshots/ folder;
// F10 shows and hides the overlay. The keys still reach the game. The
// engine tells it where each frame is: the timer's step starts the update,
// the screen's clear starts the drawing, the first event poll after that
// ends it, and the present shows the frame: then the screenshot and the
// recording take the game's screen, the overlay is drawn over it for that
// one flip, and the frame's times and counts are closed. A game can turn the
// keys, the overlay and their captures off (t.workbench = false); the
// command line's --gif and --stats work either way.

#include "common/FrameCounts.h"
#include "modules/graphics/sdl/GifRecorder.h"
#include "modules/graphics/sdl/Graphics.h"

#include <SDL.h>

#include <lua.hpp>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace kivo
{
namespace graphics
{
namespace sdl
{

// Where the main thread is in its frame.
enum FramePhase
{
	PHASE_UPDATE,
	PHASE_DRAW,
	PHASE_EVENTS,
};

// One frame's times in milliseconds and its counts.
struct FrameRecord
{
	double update, draw, present, total;
	FrameCounts counts;
	double luaKilobytes;
	double estimate;
};

class Workbench
{
public:
	static Workbench &get();

	// The game's choice (conf.lua's t.workbench), and the main Lua state,
	// whose instructions the overlay counts and whose memory it shows.
	void setUp(bool enabled, lua_State *L);
	// Forgets the Lua state, which is closing.
	void forgetState(lua_State *L);

	// A key press, real or pushed, from any thread: F10 to F12 ask for what
	// the next present does.
	void keyPressed(SDLKey key);

	// Marks made by the timer, the screen and the event queue. Only the
	// main thread's marks count.
	void mark(FramePhase phase);

	// Around the flip of a present.
	void beforeFlip(const Graphics &graphics, SDL_Surface *screen);
	void afterFlip(SDL_Surface *screen);

	// --gif: records every frame into path (a host path) from the next
	// present on. Throws Exception when the file cannot be written.
	void recordTo(const std::string &path);
	// --stats: writes one line per frame into path. Throws Exception when
	// the file cannot be written.
	void writeStatsTo(const std::string &path);
	// Ends the recording and the stats, taking the screen as it is now as
	// the last frame when it was drawn after the last present. Returns what
	// went wrong with the --gif or --stats file, or an empty string.
	std::string finish(SDL_Surface *screen);

	bool isOverlayShown() const;

private:
	Workbench();
	~Workbench();

	void updateHook();
	void takeScreenshot(const Graphics &graphics);
	void toggleRecording();
	void closeFrame();
	std::vector<std::string> overlayLines() const;
	// A new file name in the save directory's screenshots/ folder, or empty
	// (then it prints why).
	std::string capturePath(const char *kind, const char *extension) const;

	bool isMainThread() const;

	std::atomic<bool> enabled;
	lua_State *state;
	Uint32 mainThread;

	// What the keys asked for since the last present: a screenshot, and
	// whether the overlay and the recording are to change (pressed an odd
	// number of times).
	std::atomic<bool> screenshotAsked;
	std::atomic<int> overlayToggles;
	std::atomic<int> recordingToggles;
	bool overlayShown;

	// The main thread's frame marks, in milliseconds.
	double updateStart, drawStart, drawEnd, presentStart, lastPresented;
	bool drawing;
	bool drawnSincePresent;

	// The recordings: the one F11 started and the one --gif asked for.
	std::unique_ptr<GifRecorder> keyRecording;
	std::unique_ptr<GifRecorder> gifRecording;
	// --stats: the file, and the frames not yet written to it. Lines are
	// written a batch at a time, so that a frame pays for formatting them
	// only now and then.
	FILE *stats;
	std::string statsPath;
	std::vector<FrameRecord> statsKept;
	long long statsFirstFrame;
	void writeStats();
	long long frameNumber;

	// The overlay's figures: the frames of the last half second, averaged.
	std::vector<FrameRecord> window;
	double windowStart;
	FrameRecord shown;
	double shownFps;

	// The pixels under the overlay, put back after the flip.
	std::vector<uint16_t> under;
	SDL_Rect underArea;
};

} // sdl
} // graphics
} // kivo

#endif // KIVO_GRAPHICS_SDL_WORKBENCH_H
