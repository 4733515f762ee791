#ifndef KIVO_AUDIO_SDL_STREAM_BUFFER_H
#define KIVO_AUDIO_SDL_STREAM_BUFFER_H

#include "modules/sound/Converter.h"
#include "modules/sound/Decoder.h"

#include <vector>

namespace kivo
{
namespace audio
{
namespace sdl
{

// A decoder's stream in the mixer's layout, handed out a piece at a time:
// one decoded buffer, converted, and how much of it is handed out already.
// Not locked: its owner serialises the calls (the mixer thread takes pieces
// while the game may rewind it).
class StreamBuffer
{
public:
	// Retains the decoder. Throws Exception when its layout cannot be
	// converted to the mixer's.
	StreamBuffer(sound::Decoder *decoder, const sound::PcmFormat &mixer);
	~StreamBuffer();

	// Decodes the next buffer when none is held, so that a stream starts on
	// its own samples. A looping stream at its end starts again.
	void prime(bool looping);

	// Points data at the next piece of the stream, at most max bytes, and
	// returns its length: 0 once the sound has ended (decoding gave nothing
	// more, or failed). A looping stream restarts from its beginning at its
	// end instead, and ends only when even its beginning gives nothing.
	size_t next(const unsigned char *&data, size_t max, bool looping);

	// Back to the start of the sound, holding nothing.
	void rewind();
	// To the time in seconds, held within the sound, holding nothing.
	// Throws Exception when the decoder cannot seek.
	void seek(double seconds);
	// Seconds of the sound handed out: from the time it was last sought or
	// rewound to (or looped back to its start), plus the pieces since.
	double tell() const;

	// Whether the whole sound has been handed out.
	bool hasEnded() const;

	sound::Decoder *getDecoder() const;

private:
	StreamBuffer(const StreamBuffer &) = delete;
	StreamBuffer &operator=(const StreamBuffer &) = delete;

	// Decodes and converts the next buffer; false at the end.
	bool refill(bool looping);

	sound::Decoder *decoder;
	sound::Converter converter;
	std::vector<unsigned char> buffer;
	size_t length;
	size_t offset;
	bool ended;
	// Bytes a second of the mixer's layout.
	double bytesPerSecond;
	double startSeconds;
	size_t handedOut;
};

} // sdl
} // audio
} // kivo

#endif // KIVO_AUDIO_SDL_STREAM_BUFFER_H
