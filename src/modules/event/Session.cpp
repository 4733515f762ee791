/*
 * Holds how this run gets its time and events: live, recorded to a file, or replayed from one.
 * record or replay sets the mode before the first frame. After that beginFrame steps through the
 * frames, received writes events out and takeFrameEvents hands recorded ones back. When recording,
 * screenReady has to come before the first frame or event, as it writes the header, and finish
 * adds the end line and closes the file.
 */
#include "modules/event/Session.h"

#include <cerrno>
#include <cstring>

namespace kivo
{
namespace event
{

Session &Session::get()
{
	static Session session;
	return session;
}

Session::Session()
	: mode(MODE_LIVE)
	, fixedDelta(0.0)
	, fast(false)
	, seeded(false)
	, seed(0)
	, file(nullptr)
	, headerWritten(false)
	, writeFailed(false)
	, framesWritten(0)
	, frame(-1)
	, eventsTaken(false)
	, preludeTaken(false)
{
}

Session::~Session()
{
	// Reached with an open file only when finish did not run. The recording then has no end line,
	// and parse refuses it as truncated.
	if (file != nullptr)
		fclose(file);
}

void Session::setFixedDelta(double seconds)
{
	fixedDelta = seconds;
}

void Session::setFast(bool fast)
{
	this->fast = fast;
}

void Session::setSeed(int seed)
{
	seeded = true;
	this->seed = seed;
}

bool Session::record(const std::string &path, std::string &problem)
{
	// Binary mode keeps each line feed as it is; text mode on Windows would write CRLF, which
	// parse does not accept.
	file = fopen(path.c_str(), "wb");
	if (file == nullptr)
	{
		problem = "cannot write the recording " + path + ": " + strerror(errno);
		return false;
	}
	this->path = path;
	mode = MODE_RECORD;
	return true;
}

bool Session::replay(const std::string &path, std::string &problem)
{
	FILE *in = fopen(path.c_str(), "rb");
	if (in == nullptr)
	{
		problem = path + ": cannot read the recording: " + strerror(errno);
		return false;
	}
	std::string text;
	char buffer[65536];
	size_t count = 0;
	while ((count = fread(buffer, 1, sizeof(buffer), in)) > 0)
		text.append(buffer, count);
	bool failed = ferror(in) != 0;
	// Saved before fclose, which may change errno.
	int error = errno;
	fclose(in);
	if (failed)
	{
		problem = path + ": cannot read the recording: " + strerror(error);
		return false;
	}

	int line = 0;
	std::string why;
	if (!Recording::parse(text, recording, line, why))
	{
		problem = path + ":" + std::to_string(line) + ": " + why;
		return false;
	}
	this->path = path;
	mode = MODE_REPLAY;
	// The recorded clock and seed replace whatever setFixedDelta and setSeed stored earlier.
	fixedDelta = recording.fixedDelta;
	seeded = recording.seeded;
	seed = recording.seed;
	return true;
}

Session::Mode Session::getMode() const
{
	return mode;
}

bool Session::isFast() const
{
	return fast;
}

bool Session::hasVirtualClock() const
{
	return mode != MODE_LIVE || fixedDelta > 0.0;
}

double Session::getFixedDelta() const
{
	return fixedDelta;
}

bool Session::hasSeed() const
{
	return seeded;
}

int Session::getSeed() const
{
	return seed;
}

size_t Session::getReplayedFrames() const
{
	return recording.frames.size();
}

double Session::beginFrame(double measured)
{
	double delta = fixedDelta > 0.0 ? fixedDelta : measured;
	if (mode == MODE_REPLAY)
	{
		// Past the last recorded frame (a game running its own loop) the
		// frames go on with the last dt and no events.
		if (frame + 1 < (long) recording.frames.size())
		{
			// frame starts at -1, so with two recorded frames three calls give 0, 1 and 1 again.
			frame++;
			eventsTaken = false;
		}
		else
			eventsTaken = true;
		// Still -1 here only if the recording has no frames; delta then stays the fixed or
		// measured one.
		if (frame >= 0)
			delta = recording.frames[frame].delta;
	}
	else if (mode == MODE_RECORD)
	{
		// The frame line goes out before the frame's events, because parse gives events to the
		// latest frame line.
		write(Recording::frameLine(delta));
		framesWritten++;
	}
	return delta;
}

bool Session::isPaced() const
{
	return !fast && (fixedDelta > 0.0 || mode == MODE_REPLAY);
}

void Session::received(const Event::Message &message)
{
	std::string line;
	if (mode == MODE_RECORD && Recording::eventLine(message, line))
		write(line);
}

bool Session::takeFrameEvents(std::vector<Event::Message> &events)
{
	// A second poll within one frame gets nothing, until beginFrame clears the flag.
	if (mode != MODE_REPLAY || eventsTaken)
		return false;
	eventsTaken = true;
	// Events from before the first frame come at the first poll, whenever
	// that is.
	events.clear();
	// Polled before any frame began, this gives the prelude alone; polled first in frame 0, it
	// gives the prelude followed by that frame's events.
	if (!preludeTaken)
		events = recording.prelude;
	preludeTaken = true;
	if (frame >= 0)
		events.insert(events.end(), recording.frames[frame].events.begin(), recording.frames[frame].events.end());
	return true;
}

bool Session::screenReady(int width, int height, std::string &problem)
{
	if (mode == MODE_REPLAY && (width != recording.width || height != recording.height))
	{
		problem = path + ":1: recorded on a screen of " + std::to_string(recording.width) + "x"
			+ std::to_string(recording.height) + ", but the game's screen is " + std::to_string(width) + "x"
			+ std::to_string(height);
		return false;
	}
	if (mode == MODE_RECORD && !headerWritten)
	{
		write(Recording::headerLines(width, height, seeded, seed, fixedDelta));
		headerWritten = true;
	}
	return true;
}

bool Session::finish(std::string &problem)
{
	if (mode != MODE_RECORD || file == nullptr)
		return true;
	if (!headerWritten)
		screenReady(0, 0, problem);
	write(Recording::endLine(framesWritten));
	// fclose stands first so that it runs even after a failed write; buffered data may also fail
	// only at this point.
	bool failed = fclose(file) != 0 || writeFailed;
	// Makes a second finish return true at once and keeps the destructor from closing the file
	// again.
	file = nullptr;
	if (failed)
	{
		problem = "cannot write the recording " + path + ": " + strerror(errno);
		return false;
	}
	return true;
}

void Session::write(const std::string &text)
{
	// A short write is only remembered, so the game goes on and finish reports it.
	if (file != nullptr && fwrite(text.data(), 1, text.size(), file) != text.size())
		writeFailed = true;
}

} // event
} // kivo
