#include "modules/sound/lullaby/WaveDecoder.h"

#include "common/Exception.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>

namespace kivo
{
namespace sound
{
namespace lullaby
{

// Serialises SDL's WAV loader, whose ADPCM decoders keep their state in
// process-wide variables.
static std::mutex loaderMutex;

static Uint32 readLE(const unsigned char *bytes, int count)
{
	Uint32 value = 0;
	for (int i = count - 1; i >= 0; i--)
		value = value << 8 | bytes[i];
	return value;
}

// SDL's ADPCM decoders divide by the block size and read each block's
// header without checking that it fits: a block size of 0 stops the
// process. Finds the format chunk as SDL's loader does (past "fact",
// "LIST", "bext" and "JUNK" chunks) and refuses ADPCM blocks too small for
// their headers; anything else is left for SDL to judge.
static void checkAdpcmBlocks(const unsigned char *bytes, Uint32 size)
{
	Uint32 at = 12;
	while (size >= 8 && at <= size - 8)
	{
		const unsigned char *chunk = bytes + at;
		const Uint32 length = readLE(chunk + 4, 4);
		if (memcmp(chunk, "fact", 4) == 0 || memcmp(chunk, "LIST", 4) == 0 || memcmp(chunk, "bext", 4) == 0
			|| memcmp(chunk, "JUNK", 4) == 0)
		{
			if (length > size - at - 8)
				return;
			at += 8 + length;
			continue;
		}
		if (memcmp(chunk, "fmt ", 4) != 0 || length < 16 || size - at - 8 < 16)
			return;
		const Uint32 encoding = readLE(chunk + 8, 2);
		const Uint32 channels = readLE(chunk + 10, 2);
		const Uint32 block = readLE(chunk + 20, 2);
		// Per channel, the block header: predictor, delta and two samples
		// (Microsoft), or a sample and a step index (IMA).
		const Uint32 header = encoding == 0x0002 ? 7 : encoding == 0x0011 ? 4 : 0;
		if (header != 0 && (block == 0 || block < header * channels))
			throw Exception("Could not read WAV file: ADPCM blocks of %u bytes cannot hold their headers.", block);
		return;
	}
}

WaveDecoder::WaveDecoder(Data *data, const std::string &extension, int bufferSize, int sampleRate)
	: Decoder(data, extension, bufferSize, sampleRate)
	, samples(nullptr)
	, length(0)
	, position(0)
{
	checkAdpcmBlocks(static_cast<const unsigned char *>(data->getData()), (Uint32) data->getSize());
	SDL_RWops *source = SDL_RWFromConstMem(data->getData(), data->getSize());
	if (source == nullptr)
		throw Exception("Could not read WAV file: %s", SDL_GetError());
	{
		std::lock_guard<std::mutex> lock(loaderMutex);
		// SDL closes the source whether or not it can read it.
		if (SDL_LoadWAV_RW(source, 1, &spec, &samples, &length) == nullptr)
			throw Exception("Could not read WAV file: %s", SDL_GetError());
	}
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
