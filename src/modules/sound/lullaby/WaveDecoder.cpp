#include "modules/sound/lullaby/WaveDecoder.h"

#include "common/Exception.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace kivo
{
namespace sound
{
namespace lullaby
{

WaveDecoder::WaveDecoder(Data *data, const std::string &extension, int bufferSize, int sampleRate)
	: Decoder(data, extension, bufferSize, sampleRate)
	, samples(nullptr)
	, length(0)
	, position(0)
{
	SDL_RWops *source = SDL_RWFromConstMem(data->getData(), data->getSize());
	if (source == nullptr)
		throw Exception("Could not read WAV file: %s", SDL_GetError());
	// SDL closes the source whether or not it can read it.
	if (SDL_LoadWAV_RW(source, 1, &spec, &samples, &length) == nullptr)
		throw Exception("Could not read WAV file: %s", SDL_GetError());
	try
	{
		// SDL gives 16-bit samples in the file's order, little-endian.
		if (spec.format != AUDIO_U8 && spec.format != AUDIO_S16LSB)
			throw Exception("Could not read WAV file: unknown sample format 0x%x", spec.format);
		checkFormat(spec.freq, getBits(), spec.channels);
	}
	catch (const Exception &)
	{
		SDL_FreeWAV(samples);
		throw;
	}
	length -= length % getFrameSize();
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
	if (spec.format == AUDIO_S16LSB)
	{
		for (Uint32 i = 0; i < length; i += 2)
			std::swap(samples[i], samples[i + 1]);
	}
#endif
}

WaveDecoder::~WaveDecoder()
{
	SDL_FreeWAV(samples);
}

bool WaveDecoder::accepts(const std::string &extension)
{
	return extension == "wav";
}

sound::Decoder *WaveDecoder::clone()
{
	return new WaveDecoder(data, extension, bufferSize, sampleRate);
}

int WaveDecoder::getFrameSize() const
{
	return getBits() / 8 * getChannels();
}

int WaveDecoder::decode()
{
	Uint32 count = (Uint32) (bufferSize - bufferSize % getFrameSize());
	if (count > length - position)
		count = length - position;
	memcpy(buffer, samples + position, count);
	position += count;
	if (position == length)
		finished = true;
	return (int) count;
}

bool WaveDecoder::seek(float seconds)
{
	if (std::isnan(seconds))
		return false;
	// Whole frames, held within the sound.
	const double frame = seconds > 0 ? std::floor((double) seconds * spec.freq) : 0.0;
	const Uint32 frames = length / getFrameSize();
	position = frame >= frames ? length : (Uint32) frame * getFrameSize();
	finished = false;
	return true;
}

bool WaveDecoder::rewind()
{
	position = 0;
	finished = false;
	return true;
}

bool WaveDecoder::isSeekable()
{
	return true;
}

int WaveDecoder::getChannels() const
{
	return spec.channels;
}

int WaveDecoder::getBits() const
{
	return spec.format == AUDIO_U8 ? 8 : 16;
}

int WaveDecoder::getSampleRate() const
{
	return spec.freq;
}

} // lullaby
} // sound
} // kivo
