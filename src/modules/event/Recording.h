#ifndef KIVO_EVENT_RECORDING_H
#define KIVO_EVENT_RECORDING_H

// The text form of a recorded run: what a replay needs to make the same
// frames again. A recording is lines of words separated by single spaces:
//
//   kivo-replay 1 0.7.0 320x240     format version, Kivo's version, screen
//   seed 42                         the seed math.random had ("seed none")
//   clock fixed 0.016666666666666666   every frame's dt the same ("clock
//                                   measured": each frame timed as it ran)
//   kp a 97                         an event received before the first frame
//   frame 0.016666666666666666      a frame began; its dt
//   kp a 97                         the events the frame received, in order
//   end 1                           the number of frames; the last line
//
// An event line is the event's tuple as the game received it ("mp 10 20 l",
// "mm 10 20 1 -2", "jp 0 3", "f 1", "q"), with the space key written
// "space". Every line ends with a line feed. Numbers are written and read
// without regard to the C locale.

#include "modules/event/Event.h"

#include <string>
#include <vector>

namespace kivo
{
namespace event
{

struct Recording
{
	// The format version this build writes and reads.
	static const int FORMAT_VERSION = 1;

	struct Frame
	{
		double delta;
		std::vector<Event::Message> events;
	};

	// The screen the run had; 0 by 0 without one.
	int width = 0;
	int height = 0;
	bool seeded = false;
	int seed = 0;
	// Every frame's dt when the run had a fixed one, else 0.
	double fixedDelta = 0.0;
	// Events received before the first frame began.
	std::vector<Event::Message> prelude;
	std::vector<Frame> frames;

	// The lines of the format, each with its line feed.
	static std::string headerLines(int width, int height, bool seeded, int seed, double fixedDelta);
	static std::string frameLine(double delta);
	// False for a message that has no line (a name missing from its map).
	static bool eventLine(const Event::Message &message, std::string &line);
	static std::string endLine(size_t frames);

	// Reads a whole recording. On failure returns false with the number of
	// the line at fault (from 1) and what is wrong with it.
	static bool parse(const std::string &text, Recording &out, int &line, std::string &problem);

	// A number as the format writes it: the shortest text that reads back as
	// the same double.
	static std::string formatNumber(double value);
	// A whole text as a finite number; false for anything else.
	static bool parseNumber(const std::string &text, double &value);
};

} // event
} // kivo

#endif // KIVO_EVENT_RECORDING_H
