#ifndef KIVO_SOUND_DECODER_H
#define KIVO_SOUND_DECODER_H

#include "common/Object.h"

namespace kivo
{
namespace sound
{

// Turns an encoded audio file held in memory into raw PCM, one buffer at a
// time. The sound module decodes whole files with it; streaming sources pull
// buffers from it while they play (on the mixer's thread, so a decoder is
// used by one thread at a time, under its source's lock).
class Decoder : public Object
{
public:
	// Sample rates a decoder may be asked for, a file may declare and sound
	// data may have, in samples per second per channel: the range the
	// tracker library mixes at, which holds every rate in use and keeps
	// SDL's converter within its limits.
	static constexpr int MIN_SAMPLE_RATE = 4000;
	static constexpr int MAX_SAMPLE_RATE = 192000;

	virtual ~Decoder() {}

	// A new decoder of the same kind over the same data, at the start; one
	// reference for the caller.
	virtual Decoder *clone() = 0;
	// Fills the buffer: the number of bytes produced, 0 at the end, negative
	// on a decoding error.
	virtual int decode() = 0;
	// The buffer's size in bytes.
	virtual int getSize() const = 0;
	// The buffer decode() fills.
	virtual void *getBuffer() const = 0;
	// Moves to the time in seconds, held within the sound: a time at or
	// past the end leaves the decoder at its end, where the next decode
	// gives nothing. False when the library cannot seek (or for NaN).
	virtual bool seek(float seconds) = 0;
	virtual bool rewind() = 0;
	// Seconds from the sound's start to its end; -1 when the decoding
	// library cannot tell.
	virtual double getDuration() = 0;
	virtual bool isSeekable() = 0;
	// Whether the decoding library has reported the end of the stream.
	virtual bool isFinished() = 0;
	virtual int getChannels() const = 0;
	virtual int getBits() const = 0;
	virtual int getSampleRate() const = 0;
};

} // sound
} // kivo

#endif // KIVO_SOUND_DECODER_H
