#ifndef KIVO_EVENT_SESSION_H
#define KIVO_EVENT_SESSION_H

// The run as the command line shapes it for repeatable runs: a fixed dt, no
// waiting, the seed, and the recording written or replayed. There is one for
// the process, set up by the boot script before any module loads; the timer
// takes each frame's dt from it and the event module hands it the events
// the game receives (when recording) or takes the recorded ones from it
// (when replaying). Used from the main thread only.

#include "modules/event/Recording.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kivo
{
namespace event
{

class Session
{
public:
	enum Mode
	{
		MODE_LIVE,
		MODE_RECORD,
		MODE_REPLAY
	};

	static Session &get();

	~Session();

	// Every frame's dt is seconds (more than 0).
	void setFixedDelta(double seconds);
	// No sleeping and no frame pacing.
	void setFast(bool fast);
	void setSeed(int seed);
	// Opens the file the run is recorded into; false with the reason.
	bool record(const std::string &path, std::string &problem);
	// Reads the recording to replay; false with the reason, which names the
	// file and the line at fault.
	bool replay(const std::string &path, std::string &problem);

	Mode getMode() const;
	bool isFast() const;
	// Whether dt and the clocks come from the frames (fixed, recorded or
	// replayed) rather than from the system clock.
	bool hasVirtualClock() const;
	// The fixed dt in seconds, or 0 when each frame has its own.
	double getFixedDelta() const;
	bool hasSeed() const;
	int getSeed() const;
	// The number of frames of the replayed recording.
	size_t getReplayedFrames() const;

	// A frame begins (the timer steps); measured is the real time since the
	// last one. Returns the frame's dt.
	double beginFrame(double measured);
	// Whether the timer keeps each frame dt apart in real time: a fixed or
	// replayed dt, and not --fast.
	bool isPaced() const;

	// Recording: an event the game received from the devices.
	void received(const Event::Message &message);
	// Replaying: the recorded events of the frame begun last, after those
	// received before the first frame if no poll took them yet; false when
	// they were taken already.
	bool takeFrameEvents(std::vector<Event::Message> &events);

	// The screen is set up (0 by 0 without one): a recording starts with
	// its header; a replay must have been recorded on a screen of that size.
	// False with the reason.
	bool screenReady(int width, int height, std::string &problem);
	// Ends the recording: its last line, and the file closed. False with
	// the reason the file could not be written.
	bool finish(std::string &problem);

private:
	Session();

	void write(const std::string &text);

	Mode mode;
	double fixedDelta;
	bool fast;
	bool seeded;
	int seed;

	// Recording.
	std::string path;
	FILE *file;
	bool headerWritten;
	bool writeFailed;
	size_t framesWritten;

	// Replaying: the recording, the frame begun last (-1 before the first),
	// and whether its events and those from before the first frame were
	// taken.
	Recording recording;
	long frame;
	bool eventsTaken;
	bool preludeTaken;
};

} // event
} // kivo

#endif // KIVO_EVENT_SESSION_H
