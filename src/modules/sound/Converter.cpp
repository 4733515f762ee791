#include "modules/sound/Converter.h"

#include "common/Exception.h"

#include <algorithm>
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

// One in 32.32 fixed point: the place of a frame after the one at 0.
static const Uint64 ONE = (Uint64) 1 << 32;

// Whether SDL's rate conversion reaches the target exactly. It doubles or
// halves the rate while that brings it nearer, comparing rates in hundreds
// of Hz, and leaves any rest of the ratio undone; so only rates a power of
// two apart, the lower at least 100 Hz, come out right.
static bool isReachedBySdl(int from, int to)
{
	if (from == to)
		return true;
	long long low = std::min(from, to);
	const long long high = std::max(from, to);
	if (low < 100)
		return false;
	while (low < high)
		low *= 2;
	return low == high;
}

Converter::Converter(const PcmFormat &from, const PcmFormat &to)
	: from(from)
	, to(to)
	, resampling(!isReachedBySdl(from.rate, to.rate))
	, step(0)
	, position(0)
	, started(false)
{
	// Resampling works on 16-bit samples of the target's channels at the
	// input's rate; the second conversion then only changes their format,
	// and does nothing otherwise.
	const Uint16 format = resampling ? AUDIO_S16SYS : to.format;
	const int rate = resampling ? from.rate : to.rate;
	if (SDL_BuildAudioCVT(&cvt, from.format, (Uint8) from.channels, from.rate, format, (Uint8) to.channels, rate) < 0
		|| SDL_BuildAudioCVT(&finish, format, (Uint8) to.channels, to.rate, to.format, (Uint8) to.channels, to.rate)
			< 0)
		throw Exception("Cannot convert sound: %s", SDL_GetError());
	if (resampling)
	{
		// Rounded up, so that a buffer never makes more frames than its
		// exact share, which getBufferSize counts on.
		step = (((Uint64) from.rate << 32) + (Uint64) to.rate - 1) / (Uint64) to.rate;
		frames.resize((size_t) to.channels * 3);
	}
}

bool Converter::isNeeded() const
{
	return cvt.needed != 0 || resampling;
}

size_t Converter::getBufferSize(size_t length) const
{
	// SDL counts bytes in int.
	const size_t limit = (size_t) INT_MAX;
	const size_t mult = cvt.needed != 0 ? (size_t) cvt.len_mult : 1;
	if (length > limit / mult)
		throw std::bad_alloc();
	size_t size = length * mult;
	if (resampling)
	{
		// At most the exact share of output frames, rounded up.
		const Uint64 in = length / (size_t) from.getFrameSize();
		const Uint64 out = (in * (Uint64) to.rate + (Uint64) from.rate - 1) / (Uint64) from.rate;
		const Uint64 bytes = out * (Uint64) (to.channels * 2) * (Uint64) (finish.needed != 0 ? finish.len_mult : 1);
		if (bytes > (Uint64) limit)
			throw std::bad_alloc();
		size = std::max(size, (size_t) bytes);
	}
	return size;
}

size_t Converter::convert(unsigned char *buffer, size_t length)
{
	size_t frame = (size_t) from.getFrameSize();
	length -= length % frame;
	if (!isNeeded() || length == 0)
		return length;
	if (cvt.needed != 0)
	{
		SDL_AudioCVT work = cvt;
		work.buf = buffer;
		work.len = (int) length;
		SDL_ConvertAudio(&work);
		length = (size_t) work.len_cvt;
	}
	if (!resampling)
		return length;
	const size_t resampled = (size_t) to.channels * 2;
	length = resample(reinterpret_cast<Sint16 *>(buffer), length / resampled) * resampled;
	if (finish.needed != 0 && length > 0)
	{
		SDL_AudioCVT work = finish;
		work.buf = buffer;
		work.len = (int) length;
		SDL_ConvertAudio(&work);
		length = (size_t) work.len_cvt;
	}
	return length;
}

void Converter::reset()
{
	position = 0;
	started = false;
}

// The value w (0 to 32767) 32768ths of the way from a to b.
static inline Sint16 between(int a, int b, int w)
{
	return (Sint16) (a + (((b - a) * w) >> 15));
}

size_t Converter::resample(Sint16 *samples, size_t count)
{
	if (count == 0)
		return 0;
	const size_t channels = (size_t) to.channels;
	Sint16 *held = frames.data();
	Sint16 *last = held + channels;
	Sint16 *overwritten = last + channels;
	// A stream starts on its first frame, as if that had been held before.
	if (!started)
	{
		std::copy(samples, samples + channels, held);
		started = true;
	}
	std::copy(samples + (count - 1) * channels, samples + count * channels, last);
	// Output frames lie at position, position + step, ... up to the last
	// input frame, at count; each is interpolated between the frames on
	// either side of its place, the held frame at 0 and samples from 1 on.
	const Uint64 end = (Uint64) count << 32;
	const size_t made = position < end ? (size_t) ((end - position + step - 1) / step) : 0;
	if (step < ONE)
	{
		// Going up, output frame j lies before place j + 1, that of input
		// frame j (position stays below step, below 1): made from the last
		// back, each input frame is read before an output frame takes its
		// room.
		Uint64 at = position + (Uint64) (made - 1) * step;
		for (size_t j = made; j-- > 0; at -= step)
		{
			const size_t i = (size_t) (at >> 32);
			const int w = (int) ((at >> 17) & 0x7FFF);
			const Sint16 *a = i == 0 ? held : samples + (i - 1) * channels;
			const Sint16 *b = samples + i * channels;
			Sint16 *out = samples + j * channels;
			for (size_t c = 0; c < channels; c++)
				out[c] = between(a[c], b[c], w);
		}
	}
	else
	{
		// Going down, output frame j lies at or after place j, that of
		// input frame j - 1: made from the first on, output frames take the
		// room only of input frames read already, and of those only the
		// last can be needed again; it is kept aside.
		Uint64 at = position;
		for (size_t j = 0; j < made; j++, at += step)
		{
			const size_t i = (size_t) (at >> 32);
			const int w = (int) ((at >> 17) & 0x7FFF);
			const Sint16 *a = i == 0 ? held : i == j ? overwritten : samples + (i - 1) * channels;
			const Sint16 *b = samples + i * channels;
			Sint16 *out = samples + j * channels;
			for (size_t c = 0; c < channels; c++)
			{
				const Sint16 v = between(a[c], b[c], w);
				overwritten[c] = out[c];
				out[c] = v;
			}
		}
	}
	std::copy(last, last + channels, held);
	position = position + (Uint64) made * step - end;
	return made;
}

} // sound
} // kivo
