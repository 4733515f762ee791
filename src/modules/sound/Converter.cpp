#include "modules/sound/Converter.h"

#include "common/Exception.h"

#include <climits>
#include <new>

namespace kivo
{
namespace sound
{

int PcmFormat::getFrameSize() const
{
	return (format & 0xFF) / 8 * channels;
}

bool PcmFormat::operator==(const PcmFormat &other) const
{
	return rate == other.rate && format == other.format && channels == other.channels;
}

PcmFormat PcmFormat::ofSound(int rate, int bits, int channels)
{
	if (bits != 8 && bits != 16)
		throw Exception("Cannot play %d-bit sound.", bits);
	if (channels != 1 && channels != 2 && channels != 4 && channels != 6)
		throw Exception("Cannot play sound of %d channels.", channels);
	// SDL's rate conversion doubles or halves the rate until it comes near
	// the target, which never ends for rates of 0 and below and overflows
	// for huge ones.
	if (rate < 1 || rate > 384000)
		throw Exception("Cannot play sound at %d Hz.", rate);
	PcmFormat f;
	f.rate = rate;
	f.format = bits == 16 ? AUDIO_S16SYS : AUDIO_U8;
	f.channels = channels;
	return f;
}

Converter::Converter(const PcmFormat &from, const PcmFormat &to)
	: from(from)
{
	if (SDL_BuildAudioCVT(&cvt, from.format, (Uint8) from.channels, from.rate,
			to.format, (Uint8) to.channels, to.rate) < 0)
		throw Exception("Cannot convert sound: %s", SDL_GetError());
	// Rates that differ by less than SDL's precision leave no filter;
	// the samples then go through unchanged.
	if (from == to)
		cvt.needed = 0;
}

bool Converter::isNeeded() const
{
	return cvt.needed != 0;
}

size_t Converter::getBufferSize(size_t length) const
{
	// SDL counts bytes in int.
	size_t mult = isNeeded() ? (size_t) cvt.len_mult : 1;
	if (length > (size_t) INT_MAX / mult)
		throw std::bad_alloc();
	return length * mult;
}

size_t Converter::convert(unsigned char *buffer, size_t length) const
{
	size_t frame = (size_t) from.getFrameSize();
	length -= length % frame;
	if (!isNeeded() || length == 0)
		return length;
	SDL_AudioCVT work = cvt;
	work.buf = buffer;
	work.len = (int) length;
	SDL_ConvertAudio(&work);
	return (size_t) work.len_cvt;
}

} // sound
} // kivo
