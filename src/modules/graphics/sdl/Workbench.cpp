/*
 * Times each presented frame and offers an overlay of figures, screenshots, GIF recordings and a
 * stats file. Key presses leave requests in atomic flags, mark notes when the phases of a frame
 * begin, and beforeFlip carries out the requests on the main thread, captures the game's picture
 * and then draws the overlay. After the flip, afterFlip puts the covered pixels back and
 * closeFrame turns the marks and counters into a record for the stats and the overlay's averages.
 * A run ends with finish, which needs the Lua state still open if one is set.
 */
#include "modules/graphics/sdl/Workbench.h"

#include "common/Exception.h"
#include "modules/filesystem/SaveDirectory.h"
#include "modules/graphics/sdl/FrameCost.h"
#include "modules/graphics/sdl/Overlay.h"
#include "modules/image/ImageData.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace kivo
{
namespace graphics
{
namespace sdl
{

namespace
{

// The count hook runs once every this many Lua instructions.
const int HOOK_INSTRUCTIONS = 1000;
// How long the overlay's figures are averaged over, in milliseconds.
const double WINDOW_MS = 500;
// The frames --stats writes at a time.
const size_t STATS_BATCH = 1000;

// The count moves in whole steps, so a frame that runs 2500 instructions adds 2000 or 3000, and
// the remainder falls to a later frame.
void countHook(lua_State *, lua_Debug *)
{
	frameCounts().luaInstructions += HOOK_INSTRUCTIONS;
}

// A steady clock, so that setting the system's time cannot bend the differences taken between
// marks.
double nowMs()
{
	using namespace std::chrono;
	return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Flushed at once, since stdout to a pipe or file is otherwise buffered and the message would come
// late.
void say(const std::string &line)
{
	printf("%s\n", line.c_str());
	fflush(stdout);
}

} // anonymous namespace

// Built on the first call and destroyed at process exit, where the destructor closes what is still
// open. The first caller's thread counts as the main one until setUp is called.
Workbench &Workbench::get()
{
	static Workbench workbench;
	return workbench;
}

Workbench::Workbench()
	: enabled(true)
	, state(nullptr)
	, mainThread(SDL_ThreadID())
	, screenshotAsked(false)
	, overlayToggles(0)
	, recordingToggles(0)
	, overlayShown(false)
	, updateStart(0)
	, drawStart(0)
	, drawEnd(0)
	, presentStart(0)
	, lastPresented(0)
	, drawing(false)
	, drawnSincePresent(false)
	, stats(nullptr)
	, statsFirstFrame(0)
	, frameNumber(0)
	, windowStart(0)
	, shown()
	, shownFps(0)
	, underArea()
{
}

Workbench::~Workbench()
{
	// The process is ending: the Lua state is gone already.
	state = nullptr;
	// Without a screen no last frame is added, but open recordings and stats are still completed.
	// The state is cleared first because finish calls updateHook, which would otherwise use a
	// closed Lua state.
	finish(nullptr);
}

bool Workbench::isMainThread() const
{
	return SDL_ThreadID() == mainThread;
}

// Must be called on the thread that draws, because mark, beforeFlip and afterFlip ignore calls
// from other threads. Disabling hides the overlay and stops the keys, while a stats file or a
// recordTo recording goes on.
void Workbench::setUp(bool enabled, lua_State *L)
{
	this->enabled = enabled;
	state = L;
	mainThread = SDL_ThreadID();
	if (!enabled)
		overlayShown = false;
	updateHook();
}

void Workbench::forgetState(lua_State *L)
{
	// Compared first, so that closing an old state does not detach a newer one already set up.
	if (state == L)
		state = nullptr;
}

bool Workbench::isOverlayShown() const
{
	return overlayShown;
}

void Workbench::keyPressed(SDLKey key)
{
	if (!enabled)
		return;
	// The toggles flip a bit, so two presses before the next flip cancel out, whereas repeated
	// screenshot presses merge into one.
	if (key == SDLK_F10)
		overlayToggles.fetch_xor(1);
	else if (key == SDLK_F11)
		recordingToggles.fetch_xor(1);
	else if (key == SDLK_F12)
		screenshotAsked = true;
}

void Workbench::mark(FramePhase phase)
{
	if (!isMainThread())
		return;
	const double now = nowMs();
	switch (phase)
	{
	case PHASE_UPDATE:
		updateStart = now;
		drawing = false;
		break;
	case PHASE_DRAW:
		drawStart = now;
		drawing = true;
		// Tells finish that the screen holds a picture no flip has shown yet.
		drawnSincePresent = true;
		break;
	case PHASE_EVENTS:
		// A draw still open ends here. After a flip, beforeFlip has already set drawEnd and
		// cleared drawing, so the events that follow do not lengthen the draw.
		if (drawing)
			drawEnd = now;
		drawing = false;
		break;
	}
}

// The count hook is set while the overlay shows or the stats are written,
// and only where no other hook is (the one that interrupts a game after a
// signal stays).
void Workbench::updateHook()
{
	if (state == nullptr)
		return;
	const bool wanted = (enabled && overlayShown) || stats != nullptr;
	const lua_Hook current = lua_gethook(state);
	if (wanted && current == nullptr)
		lua_sethook(state, countHook, LUA_MASKCOUNT, HOOK_INSTRUCTIONS);
	else if (!wanted && current == countHook)
		lua_sethook(state, nullptr, 0, 0);
}

void Workbench::beforeFlip(const Graphics &graphics, SDL_Surface *screen)
{
	if (!isMainThread())
		return;
	const double now = nowMs();
	presentStart = now;
	if (drawing)
		drawEnd = now;
	drawing = false;
	drawnSincePresent = false;

	if (enabled)
	{
		// Each exchange reads and clears a request in one step, so a key pressed meanwhile waits
		// for the next flip instead of being lost.
		if (screenshotAsked.exchange(false))
			takeScreenshot(graphics);
		if (recordingToggles.exchange(0) != 0)
			toggleRecording();
		if (overlayToggles.exchange(0) != 0)
			overlayShown = !overlayShown;
	}
	updateHook();

	// Added before the overlay is drawn, so recordings show the game's pixels alone. A recording
	// started just above gets this frame; one just stopped does not.
	if (keyRecording != nullptr)
		keyRecording->add(screen, now);
	if (gifRecording != nullptr)
		gifRecording->add(screen, now);

	// An empty area tells afterFlip that there is nothing to put back.
	underArea.w = underArea.h = 0;
	if (enabled && overlayShown && screen != nullptr && screen->format->BytesPerPixel == 2)
	{
		// The screen keeps the game's pixels: what the overlay covers is put
		// back after the flip, so screenshots and the next frame never see it.
		const std::vector<std::string> lines = overlayLines();
		underArea = overlayArea(screen, lines);
		under.resize((size_t) underArea.w * underArea.h);
		if (!SDL_MUSTLOCK(screen) || SDL_LockSurface(screen) == 0)
		{
			// Rows are read from the screen's top left corner and packed without the pitch's
			// padding; afterFlip must use the same layout.
			for (int y = 0; y < underArea.h; y++)
				memcpy(under.data() + (size_t) y * underArea.w,
					static_cast<Uint8 *>(screen->pixels) + (size_t) y * screen->pitch, (size_t) underArea.w * 2);
			if (SDL_MUSTLOCK(screen))
				SDL_UnlockSurface(screen);
			drawOverlay(screen, lines);
		}
		else
			underArea.w = underArea.h = 0;
	}
}

void Workbench::afterFlip(SDL_Surface *screen)
{
	if (!isMainThread())
		return;
	// Expects the surface beforeFlip was given, since the saved rows go back to the same place.
	if (screen != nullptr && underArea.w > 0 && (!SDL_MUSTLOCK(screen) || SDL_LockSurface(screen) == 0))
	{
		for (int y = 0; y < underArea.h; y++)
			memcpy(static_cast<Uint8 *>(screen->pixels) + (size_t) y * screen->pitch,
				under.data() + (size_t) y * underArea.w, (size_t) underArea.w * 2);
		if (SDL_MUSTLOCK(screen))
			SDL_UnlockSurface(screen);
	}
	underArea.w = underArea.h = 0;
	closeFrame();
}

void Workbench::closeFrame()
{
	const double now = nowMs();
	FrameRecord r;
	// The update counts from its mark, or from the last present if no update was marked since.
	// With the last present at 100, update at 102, draw from 106 to 111, present starting at 111
	// and now 114, the record has update 4, draw 5, present 3 and total 14. A draw mark older than
	// begin gives 0 for both update and draw.
	const double begin = updateStart >= lastPresented ? updateStart : lastPresented;
	r.update = drawStart >= begin ? drawStart - begin : 0;
	r.draw = drawStart >= begin && drawEnd >= drawStart ? drawEnd - drawStart : 0;
	// Measured from the start of beforeFlip, so it includes screenshots, recording and the overlay
	// as well as the flip.
	r.present = now - presentStart;
	r.total = lastPresented > 0 ? now - lastPresented : 0;
	r.counts = frameCounts();
	// Reset here so that each record holds what was counted since the one before.
	frameCounts() = FrameCounts();
	// Lua gives whole kilobytes and the remaining bytes apart: 300 and 512 make 300.5.
	r.luaKilobytes = state != nullptr ? lua_gc(state, LUA_GCCOUNT, 0) + lua_gc(state, LUA_GCCOUNTB, 0) / 1024.0 : 0;
	r.estimate = estimateInstructions(r.counts) / HANDHELD_INSTRUCTIONS_PER_MS;
	lastPresented = now;
	frameNumber++;

	if (stats != nullptr)
	{
		// Records carry no number of their own; writeStats counts up from the batch's first.
		if (statsKept.empty())
			statsFirstFrame = frameNumber;
		statsKept.push_back(r);
		if (statsKept.size() >= STATS_BATCH)
			writeStats();
	}

	if (!overlayShown)
	{
		window.clear();
		windowStart = now;
		return;
	}
	window.push_back(r);
	if (now - windowStart < WINDOW_MS && shownFps > 0)
		return;
	// The averages of the window's frames; the first frame shown with the
	// overlay is shown at once.
	FrameRecord sum = {};
	for (const FrameRecord &f : window)
	{
		sum.update += f.update;
		sum.draw += f.draw;
		sum.present += f.present;
		sum.total += f.total;
		sum.estimate += f.estimate;
		// Shapes are added to the draws, so the overlay's CALLS figure covers both.
		sum.counts.draws += f.counts.draws + f.counts.shapes;
	}
	const double n = (double) window.size();
	shown.update = sum.update / n;
	shown.draw = sum.draw / n;
	shown.present = sum.present / n;
	shown.total = sum.total / n;
	shown.estimate = sum.estimate / n;
	// Rounded to the nearest whole: 125 calls over 2 frames show as 63.
	shown.counts.draws = (uint64_t) (sum.counts.draws / n + 0.5);
	shown.luaKilobytes = r.luaKilobytes;
	// Taken from the summed time rather than from averaged rates: 30 frames in 500 ms give 60.
	shownFps = sum.total > 0 ? 1000 * n / sum.total : 0;
	window.clear();
	windowStart = now;
}

// Needs an open stats file; both callers check for one.
void Workbench::writeStats()
{
	long long number = statsFirstFrame;
	for (const FrameRecord &r : statsKept)
	{
		const FrameCounts &c = r.counts;
		// The order must match the column names writeStatsTo puts in the header.
		const uint64_t values[] = {c.luaInstructions, c.objectChecks, c.draws, c.blits, c.runs, c.blendedPixels,
			c.copiedPixels, c.filledPixels, c.glyphs, c.shapes, c.shapePixels, c.transformedPixels, c.imagePixels,
			c.steps, c.bodySteps, c.contactSteps, c.jointSteps};
		fprintf(stats, "%lld %.3f %.3f %.3f %.3f %.1f %.3f", number++, r.total, r.update, r.draw, r.present,
			r.luaKilobytes, r.estimate);
		for (uint64_t v : values)
			fprintf(stats, " %llu", (unsigned long long) v);
		fputc('\n', stats);
	}
	statsKept.clear();
}

// Formats the last averages closeFrame made. It runs before the current frame is closed, so the
// figures are from earlier frames.
std::vector<std::string> Workbench::overlayLines() const
{
	char line[4][64];
	snprintf(line[0], sizeof line[0], "FPS %.0f  %.1f MS", shownFps, shown.total);
	snprintf(line[1], sizeof line[1], "UPD %.1f DRW %.1f PRS %.1f", shown.update, shown.draw, shown.present);
	snprintf(line[2], sizeof line[2], "CALLS %llu  LUA %.0f KB", (unsigned long long) shown.counts.draws,
		shown.luaKilobytes);
	snprintf(line[3], sizeof line[3], "ARM926 > %.1f MS", shown.estimate);
	return {line[0], line[1], line[2], line[3]};
}

// Returns an unused path, or an empty string after printing the reason, so callers can simply
// stop.
std::string Workbench::capturePath(const char *kind, const char *extension) const
{
	const std::string directory = filesystem::makeSaveDirectory();
	if (directory.empty())
	{
		say(std::string("No ") + kind + " saved: the game has no save directory.");
		return "";
	}
	const std::string folder = directory + "/screenshots";
	if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
	{
		say(std::string("No ") + kind + " saved: " + folder + ": " + strerror(errno));
		return "";
	}
	char date[16];
	const time_t now = time(nullptr);
	struct tm local;
	localtime_r(&now, &local);
	strftime(date, sizeof date, "%Y-%m-%d", &local);
	// The lowest free number is taken, so a deleted capture's number is used again. Numbers are
	// padded to three digits, 7 becoming 007, and grow wider from 1000.
	for (int counter = 1; counter < 100000; counter++)
	{
		char name[64];
		snprintf(name, sizeof name, "/%s-%s-%03d.%s", kind, date, counter, extension);
		const std::string path = folder + name;
		if (access(path.c_str(), F_OK) != 0)
			return path;
	}
	say(std::string("No ") + kind + " saved: " + folder + " is full.");
	return "";
}

void Workbench::takeScreenshot(const Graphics &graphics)
{
	const std::string path = capturePath("screenshot", "png");
	if (path.empty())
		return;
	image::ImageData *data = nullptr;
	image::EncodedImageData *png = nullptr;
	try
	{
		data = graphics.newScreenshot();
		png = data->encode(image::EncodedImageData::FORMAT_PNG);
		FILE *file = fopen(path.c_str(), "wb");
		bool written = file != nullptr
			&& fwrite(png->getData(), 1, (size_t) png->getSize(), file) == (size_t) png->getSize();
		// Read before fclose, which may change errno.
		const int error = errno;
		// Closing writes out what is still buffered, so a full disk may show up only here.
		if (file != nullptr && fclose(file) != 0)
			written = false;
		if (!written)
			throw Exception("%s: %s", path.c_str(), strerror(error));
		say("Screenshot saved: " + path);
	}
	catch (const std::exception &e)
	{
		// Caught here so that a failed screenshot does not stop the game; the releases below run
		// either way.
		say(std::string("No screenshot saved: ") + e.what());
	}
	if (png != nullptr)
		png->release();
	if (data != nullptr)
		data->release();
}

// Whether keyRecording is set decides between stopping and starting; finish relies on this to stop
// an open one.
void Workbench::toggleRecording()
{
	if (keyRecording != nullptr)
	{
		const std::string problem = keyRecording->finish(nowMs());
		if (problem.empty())
			say("Recording saved: " + keyRecording->getPath() + " (" + std::to_string(keyRecording->getFrames())
				+ " frames)");
		else
			say("No recording saved: " + problem);
		keyRecording.reset();
		return;
	}
	const std::string path = capturePath("recording", "gif");
	if (path.empty())
		return;
	try
	{
		keyRecording.reset(new GifRecorder(path));
		say("Recording to " + path + " (F11 stops)");
	}
	catch (const std::exception &e)
	{
		say(std::string("No recording started: ") + e.what());
	}
}

void Workbench::recordTo(const std::string &path)
{
	// Separate from the F11 recording, so both can run at once. A failure to start throws to the
	// caller and leaves any earlier recorder in place.
	gifRecording.reset(new GifRecorder(path));
}

void Workbench::writeStatsTo(const std::string &path)
{
	// Opened before the old file is closed, so a failed open leaves the current stats running.
	FILE *file = fopen(path.c_str(), "w");
	if (file == nullptr)
		throw Exception("Could not write the stats to %s: %s", path.c_str(), strerror(errno));
	if (stats != nullptr)
		fclose(stats);
	stats = file;
	statsPath = path;
	fprintf(stats,
		"# frame ms update_ms draw_ms present_ms lua_kb estimate_ms lua_instructions object_checks draws "
		"blits runs blended_pixels copied_pixels filled_pixels glyphs shapes shape_pixels transformed_pixels "
		"image_pixels steps body_steps contact_steps joint_steps\n");
	updateHook();
}

std::string Workbench::finish(SDL_Surface *screen)
{
	const double now = nowMs();
	std::string problem;
	// Adds a picture that was drawn but not presented, which beforeFlip has not recorded.
	if (screen != nullptr && drawnSincePresent)
	{
		if (keyRecording != nullptr)
			keyRecording->addLast(screen, now);
		if (gifRecording != nullptr)
			gifRecording->addLast(screen, now);
	}
	if (keyRecording != nullptr)
		toggleRecording();
	if (gifRecording != nullptr)
	{
		problem = gifRecording->finish(now);
		if (!problem.empty())
			problem = "no GIF recorded: " + problem;
		gifRecording.reset();
	}
	if (stats != nullptr)
	{
		writeStats();
		// Asked before fclose, after which the stream can no longer be used. A GIF problem found
		// earlier is the one returned.
		const bool failed = ferror(stats) != 0;
		if ((fclose(stats) != 0 || failed) && problem.empty())
			problem = "Could not write the stats to " + statsPath;
		stats = nullptr;
	}
	overlayShown = false;
	// Must come after stats and overlayShown are cleared, so the count hook is no longer wanted,
	// and before state is, since without a state updateHook does nothing.
	updateHook();
	// The run is over: its Lua state is about to close.
	state = nullptr;
	return problem;
}

} // sdl
} // graphics
} // kivo
