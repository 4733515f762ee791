#include "modules/audio/sdl/StreamBuffer.h"

#include "common/Exception.h"

#include <algorithm>
#include <cstring>

namespace kivo
{
namespace audio
{
namespace sdl
{

StreamBuffer::StreamBuffer(sound::Decoder *decoder, const sound::PcmFormat &mixer)
	: decoder(decoder)
	, converter(sound::PcmFormat::ofSound(decoder->getSampleRate(), decoder->getBits(), decoder->getChannels()), mixer)
	, buffer(converter.getBufferSize((size_t) std::max(decoder->getSize(), 0)))
	, length(0)
	, offset(0)
	, ended(false)
	, bytesPerSecond((double) mixer.getFrameSize() * mixer.rate)
	, startSeconds(0.0)
	, handedOut(0)
{
	decoder->retain();
}

StreamBuffer::~StreamBuffer()
{
	decoder->release();
}

void StreamBuffer::prime(bool looping)
{
	if (offset == length && !ended)
		refill(looping);
}

size_t StreamBuffer::next(const unsigned char *&data, size_t max, bool looping)
{
	// A buffer can convert to nothing (less than a frame), so refill until
	// one holds samples or the sound ends.
	while (offset == length)
	{
		if (!refill(looping))
			return 0;
	}
	size_t n = std::min(max, length - offset);
	data = buffer.data() + offset;
	offset += n;
	handedOut += n;
	return n;
}

void StreamBuffer::rewind()
{
	decoder->rewind();
	converter.reset();
	length = 0;
	offset = 0;
	ended = false;
	startSeconds = 0.0;
	handedOut = 0;
}

void StreamBuffer::seek(double seconds)
{
	const double duration = decoder->getDuration();
	double to = seconds > 0 ? seconds : 0.0;
	if (duration >= 0 && to > duration)
		to = duration;
	if (!decoder->seek((float) to))
		throw Exception("Could not seek in the stream.");
	converter.reset();
	length = 0;
	offset = 0;
	ended = false;
	startSeconds = to;
	handedOut = 0;
}

double StreamBuffer::tell() const
{
	return startSeconds + handedOut / bytesPerSecond;
}

bool StreamBuffer::hasEnded() const
{
	return ended;
}

sound::Decoder *StreamBuffer::getDecoder() const
{
	return decoder;
}

bool StreamBuffer::refill(bool looping)
{
	length = 0;
	offset = 0;
	if (ended)
		return false;
	int decoded = decoder->decode();
	// At the end a looping stream starts over; one whose start gives
	// nothing either has nothing to repeat. The converter goes on across
	// the loop, whose start follows its end as any frame follows the one
	// before.
	if (decoded <= 0 && looping && decoder->rewind())
	{
		decoded = decoder->decode();
		startSeconds = 0.0;
		handedOut = 0;
	}
	if (decoded <= 0)
	{
		ended = true;
		return false;
	}
	size_t n = std::min((size_t) decoded, (size_t) decoder->getSize());
	memcpy(buffer.data(), decoder->getBuffer(), n);
	length = converter.convert(buffer.data(), n);
	return true;
}

} // sdl
} // audio
} // kivo
