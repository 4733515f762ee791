/*
 * Writes and reads the line format of a recorded run. The writers return finished text that the
 * caller puts in order: header, then frame and event lines, then the end line. parse goes through
 * a whole text line by line, telling the three header lines by their number and later lines by
 * their first word. Writers and parser agree on names through Event::getConstant and on the number
 * of values by hand, so a change to one side needs the same change on the other.
 */
#include "modules/event/Recording.h"

#include "common/version.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace kivo
{
namespace event
{

namespace
{

// The space key's name is a space, which cannot be a word of a line.
const char *const SPACE_WORD = "space";

std::vector<std::string> splitWords(const std::string &line)
{
	// Empty pieces are kept: two spaces in a row give an empty word between them, and an empty
	// line gives one empty word. So the result has at least one element, and parse can spot bad
	// spacing by looking for empty words.
	std::vector<std::string> words;
	size_t start = 0;
	while (true)
	{
		size_t end = line.find(' ', start);
		words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
		if (end == std::string::npos)
			return words;
		start = end + 1;
	}
}

// A whole word as an integer from low to high.
bool parseInt(const std::string &word, long low, long high, int &out)
{
	long value = 0;
	const char *first = word.data();
	const char *last = first + word.size();
	std::from_chars_result result = std::from_chars(first, last, value);
	// The pointer test refuses trailing text, such as "12a", where reading stops at the a. The
	// range is tested on the long before it is narrowed, and out is left alone on failure.
	if (word.empty() || result.ec != std::errc() || result.ptr != last || value < low || value > high)
		return false;
	out = (int) value;
	return true;
}

std::string keyWord(const char *name)
{
	// parseKey undoes this substitution; the two must use the same word.
	return std::string(name) == " " ? SPACE_WORD : name;
}

bool parseKey(const std::string &word, Event::Key &key)
{
	// Without this test a literal space would be found in the key names too, giving the key a
	// second spelling.
	if (word == " ")
		return false;
	return Event::getConstant(word == SPACE_WORD ? " " : word.c_str(), key);
}

// Reads the words after the event name into message; the problem when they
// do not fit the event.
bool parseEvent(const std::vector<std::string> &words, Event::Message &message, std::string &problem)
{
	// The event name itself is not counted: "mp 10 20 l" is four words and gives 3 values.
	const size_t given = words.size() - 1;
	size_t wanted = 0;
	switch (message.type)
	{
	case Event::TYPE_KEY_PRESSED:
		wanted = 2;
		break;
	case Event::TYPE_KEY_RELEASED:
	case Event::TYPE_FOCUS:
		wanted = 1;
		break;
	case Event::TYPE_MOUSE_PRESSED:
	case Event::TYPE_MOUSE_RELEASED:
		wanted = 3;
		break;
	case Event::TYPE_MOUSE_MOVED:
		wanted = 4;
		break;
	case Event::TYPE_JOYSTICK_PRESSED:
	case Event::TYPE_JOYSTICK_RELEASED:
		wanted = 2;
		break;
	default:
		wanted = 0;
		break;
	}
	// This has to come before the second switch, which indexes words up to words[4] without
	// looking at its size.
	if (given != wanted)
	{
		problem = "'" + words[0] + "' takes " + std::to_string(wanted) + " values, not " + std::to_string(given);
		return false;
	}

	bool ok = true;
	switch (message.type)
	{
	case Event::TYPE_KEY_PRESSED:
	case Event::TYPE_KEY_RELEASED:
		if (!parseKey(words[1], message.keyboard.key))
		{
			problem = "no key is named '" + words[1] + "'";
			return false;
		}
		message.keyboard.unicode = 0;
		if (message.type == Event::TYPE_KEY_PRESSED)
		{
			int unicode = 0;
			// The range is that of an unsigned short, so the cast below loses nothing.
			ok = parseInt(words[2], 0, 65535, unicode);
			message.keyboard.unicode = (unsigned short) unicode;
		}
		break;
	case Event::TYPE_MOUSE_PRESSED:
	case Event::TYPE_MOUSE_RELEASED:
		// The button comes last in the line although it is first in the struct: "mp 10 20 l" is x
		// 10, y 20, button l.
		if (!Event::getConstant(words[3].c_str(), message.mouse.button))
		{
			problem = "no mouse button is named '" + words[3] + "'";
			return false;
		}
		ok = parseInt(words[1], 0, 65535, message.mouse.x) && parseInt(words[2], 0, 65535, message.mouse.y);
		break;
	case Event::TYPE_MOUSE_MOVED:
		// Places are unsigned and distances signed, so "mm 10 20 1 -2" is accepted while a place
		// of -2 is not.
		ok = parseInt(words[1], 0, 65535, message.motion.x) && parseInt(words[2], 0, 65535, message.motion.y)
			&& parseInt(words[3], -32768, 32767, message.motion.dx)
			&& parseInt(words[4], -32768, 32767, message.motion.dy);
		break;
	case Event::TYPE_JOYSTICK_PRESSED:
	case Event::TYPE_JOYSTICK_RELEASED:
		ok = parseInt(words[1], 0, 255, message.joystick.index) && parseInt(words[2], 0, 255, message.joystick.button);
		break;
	case Event::TYPE_FOCUS:
	{
		int focus = 0;
		ok = parseInt(words[1], 0, 1, focus);
		message.focus = focus == 1;
		break;
	}
	default:
		break;
	}
	if (!ok)
		problem = "a value of '" + words[0] + "' is not a whole number in its range";
	return ok;
}

} // namespace

std::string Recording::formatNumber(double value)
{
	// The shortest form of a double needs at most 24 characters, so the buffer cannot run out.
	// to_chars adds no terminating null, which is why the string is built from result.ptr.
	char text[64];
	std::to_chars_result result = std::to_chars(text, text + sizeof(text), value);
	return std::string(text, result.ptr);
}

bool Recording::parseNumber(const std::string &text, double &value)
{
	const char *first = text.data();
	const char *last = first + text.size();
	double parsed = 0.0;
	std::from_chars_result result = std::from_chars(first, last, parsed);
	// from_chars also reads "inf" and "nan". A NaN would slip past a test such as delta < 0.0 in
	// parse, so isfinite stops both here.
	if (text.empty() || result.ec != std::errc() || result.ptr != last || !std::isfinite(parsed))
		return false;
	value = parsed;
	return true;
}

std::string Recording::headerLines(int width, int height, bool seeded, int seed, double fixedDelta)
{
	// parse wants exactly four words on this line, so VERSION_STR must not contain a space.
	std::string text = "kivo-replay " + std::to_string(FORMAT_VERSION) + " " + VERSION_STR + " " + std::to_string(width)
		+ "x" + std::to_string(height) + "\n";
	text += seeded ? "seed " + std::to_string(seed) + "\n" : "seed none\n";
	// A delta of 0 means that no dt was fixed. It must not be written as "clock fixed 0", which
	// parse refuses.
	text += fixedDelta > 0.0 ? "clock fixed " + formatNumber(fixedDelta) + "\n" : "clock measured\n";
	return text;
}

std::string Recording::frameLine(double delta)
{
	return "frame " + formatNumber(delta) + "\n";
}

bool Recording::eventLine(const Event::Message &message, std::string &line)
{
	const char *type = nullptr;
	// On a false return line may already hold the event name or its old content, so the caller
	// must not write it.
	if (!Event::getConstant(message.type, type))
		return false;
	line = type;
	const char *name = nullptr;
	switch (message.type)
	{
	case Event::TYPE_KEY_PRESSED:
	case Event::TYPE_KEY_RELEASED:
		if (!Event::getConstant(message.keyboard.key, name))
			return false;
		line += " " + keyWord(name);
		// A press gets two values and a release one, matching the counts in parseEvent.
		if (message.type == Event::TYPE_KEY_PRESSED)
			line += " " + std::to_string(message.keyboard.unicode);
		break;
	case Event::TYPE_MOUSE_PRESSED:
	case Event::TYPE_MOUSE_RELEASED:
		if (!Event::getConstant(message.mouse.button, name))
			return false;
		line += " " + std::to_string(message.mouse.x) + " " + std::to_string(message.mouse.y) + " " + name;
		break;
	case Event::TYPE_MOUSE_MOVED:
		line += " " + std::to_string(message.motion.x) + " " + std::to_string(message.motion.y) + " "
			+ std::to_string(message.motion.dx) + " " + std::to_string(message.motion.dy);
		break;
	case Event::TYPE_JOYSTICK_PRESSED:
	case Event::TYPE_JOYSTICK_RELEASED:
		line += " " + std::to_string(message.joystick.index) + " " + std::to_string(message.joystick.button);
		break;
	case Event::TYPE_FOCUS:
		line += message.focus ? " 1" : " 0";
		break;
	default:
		break;
	}
	line += "\n";
	return true;
}

std::string Recording::endLine(size_t frames)
{
	return "end " + std::to_string(frames) + "\n";
}

bool Recording::parse(const std::string &text, Recording &out, int &line, std::string &problem)
{
	// Starts from an empty recording, so nothing of an earlier one survives. After a failure out
	// holds whatever was read up to the line at fault and should be dropped.
	out = Recording();
	line = 0;
	size_t start = 0;
	bool ended = false;
	while (start < text.size())
	{
		line++;
		size_t end = text.find('\n', start);
		// The last line needs its line feed as well: a text that stops after "end 1" without one
		// is refused here.
		if (end == std::string::npos)
		{
			problem = "the line is cut short: the file is truncated";
			return false;
		}
		const std::vector<std::string> words = splitWords(text.substr(start, end - start));
		start = end + 1;
		const std::string &word = words[0];

		// Tested before the check for empty words, so a blank line after the end gets this
		// message.
		if (ended)
		{
			problem = "nothing may follow the end line";
			return false;
		}
		for (const std::string &w : words)
		{
			if (w.empty())
			{
				problem = "an empty line, or words not separated by single spaces";
				return false;
			}
		}

		if (line == 1)
		{
			// The third word, the version of Kivo that wrote the file, must be present but is not
			// compared; the format version alone decides.
			if (word != "kivo-replay" || words.size() != 4)
			{
				problem =
					"not a Kivo recording: the first line must be 'kivo-replay <format> <version> <width>x<height>'";
				return false;
			}
			int version = 0;
			if (!parseInt(words[1], 0, std::numeric_limits<int>::max(), version) || version != FORMAT_VERSION)
			{
				problem = "format version " + words[1] + ", but this Kivo reads version "
					+ std::to_string(FORMAT_VERSION);
				return false;
			}
			const std::string &size = words[3];
			size_t x = size.find('x');
			// For "320x240" the x is at 3, giving "320" before it and "240" after it. A second x
			// would end up in the height and fail there.
			if (x == std::string::npos || !parseInt(size.substr(0, x), 0, 65535, out.width)
				|| !parseInt(size.substr(x + 1), 0, 65535, out.height))
			{
				problem = "the screen size '" + size + "' is not <width>x<height>";
				return false;
			}
			continue;
		}
		if (line == 2)
		{
			if (word != "seed" || words.size() != 2)
			{
				problem = "the second line must be 'seed <number>' or 'seed none'";
				return false;
			}
			out.seeded = words[1] != "none";
			if (out.seeded && !parseInt(words[1], 0, std::numeric_limits<int>::max(), out.seed))
			{
				problem = "the seed '" + words[1] + "' is not a whole number from 0 to 2147483647";
				return false;
			}
			continue;
		}
		if (line == 3)
		{
			bool fixed = words.size() == 3 && word == "clock" && words[1] == "fixed";
			bool measured = words.size() == 2 && word == "clock" && words[1] == "measured";
			// words[2] is read only when fixed is true, which guarantees three words. A bare
			// "clock fixed" sets neither flag and gets the message below.
			if (fixed && (!parseNumber(words[2], out.fixedDelta) || out.fixedDelta <= 0.0))
			{
				problem = "the fixed dt '" + words[2] + "' is not a positive number of seconds";
				return false;
			}
			if (!fixed && !measured)
			{
				problem = "the third line must be 'clock fixed <seconds>' or 'clock measured'";
				return false;
			}
			continue;
		}

		if (word == "frame")
		{
			Frame frame;
			// A dt of 0 is allowed for a single frame, unlike for the fixed clock.
			if (words.size() != 2 || !parseNumber(words[1], frame.delta) || frame.delta < 0.0)
			{
				problem = "a frame line must be 'frame <seconds>', with a number of 0 or more";
				return false;
			}
			out.frames.push_back(frame);
			continue;
		}
		if (word == "end")
		{
			int frames = 0;
			// The count reveals whole frame lines lost or added in the middle: "end 1" after two
			// frame lines is refused.
			if (words.size() != 2 || !parseInt(words[1], 0, std::numeric_limits<int>::max(), frames)
				|| (size_t) frames != out.frames.size())
			{
				problem = "the end line must be 'end <frames>', with the number of frame lines ("
					+ std::to_string(out.frames.size()) + ")";
				return false;
			}
			ended = true;
			continue;
		}

		// Zeroed whole, so the unused part of the payload holds nothing.
		Event::Message message;
		memset(&message, 0, sizeof(message));
		// Names are looked up only after "frame" and "end" were ruled out, so no event type may be
		// given either of those names.
		if (!Event::getConstant(word.c_str(), message.type))
		{
			problem = "no event or line is named '" + word + "'";
			return false;
		}
		if (!parseEvent(words, message, problem))
			return false;
		(out.frames.empty() ? out.prelude : out.frames.back().events).push_back(message);
	}

	if (line < 3)
	{
		// Moves the report to the first line that should be there: an empty text has read 0 lines
		// and reports 1, one with two lines reports 3.
		line++;
		problem = line == 1 ? "the file is empty" : "the file ends inside its header: it is truncated";
		return false;
	}
	if (!ended)
	{
		line++;
		problem = "the file ends before its end line: it is truncated";
		return false;
	}
	return true;
}

} // event
} // kivo
