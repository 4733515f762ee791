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

// A chunk of a RIFF file: its name's four bytes, where its body starts and
// how long it says it is.
struct RiffChunk
{
	const unsigned char *name;
	Uint32 body;
	Uint32 length;
};

// The next chunk at or after at that is not one SDL's loader skips before
// the format ("fact", "LIST", "bext", "JUNK"), when its header fits; at
// becomes the end of its body.
static bool nextChunk(const unsigned char *bytes, Uint32 size, Uint32 &at, RiffChunk &chunk, bool skipping)
{
	while (size >= 8 && at <= size - 8)
	{
		chunk.name = bytes + at;
		chunk.length = readLE(bytes + at + 4, 4);
		chunk.body = at + 8;
		at = chunk.length > size - chunk.body ? size : chunk.body + chunk.length;
		if (!skipping
			|| (memcmp(chunk.name, "fact", 4) != 0 && memcmp(chunk.name, "LIST", 4) != 0
				&& memcmp(chunk.name, "bext", 4) != 0 && memcmp(chunk.name, "JUNK", 4) != 0))
			return true;
	}
	return false;
}

// SDL's ADPCM decoders divide by the block size, and when a block does not
// decode they fail without freeing what they decoded so far. Checks ADPCM
// files as SDL's loader finds their chunks, before it sees them: one or two
// channels, blocks that hold their headers and as many samples as the
// header says, and every block's predictor (Microsoft) or step index (IMA)
// within range. Anything else is left for SDL to judge.
static void checkAdpcm(const unsigned char *bytes, Uint32 size)
{
	Uint32 at = 12;
	RiffChunk format;
	if (!nextChunk(bytes, size, at, format, true) || memcmp(format.name, "fmt ", 4) != 0 || format.length < 16
		|| size - format.body < 16)
		return;
	const unsigned char *fmt = bytes + format.body;
	const Uint32 encoding = readLE(fmt, 2);
	if (encoding != 0x0002 && encoding != 0x0011)
		return;
	const Uint32 channels = readLE(fmt + 2, 2);
	const Uint32 block = readLE(fmt + 12, 2);
	// Per channel, the block header: predictor, delta and two samples
	// (Microsoft), or a sample and a step index (IMA).
	const Uint32 header = encoding == 0x0002 ? 7 : 4;
	if (channels != 1 && channels != 2)
		throw Exception("Could not read WAV file: ADPCM data of %u channels is not supported.", channels);
	if (block < header * channels)
		throw Exception("Could not read WAV file: ADPCM blocks of %u bytes cannot hold their headers.", block);
	const Uint32 samples = encoding == 0x0002 ? (block - header * channels) * 2 / channels + 2
											  : (block - header * channels) * 2 / channels + 1;
	if (format.length < 20 || size - format.body < 20)
		throw Exception("Could not read WAV file: the ADPCM format has no samples per block.");
	if (readLE(fmt + 18, 2) != samples)
		throw Exception("Could not read WAV file: ADPCM blocks of %u bytes hold %u samples, not %u.", block, samples,
			readLE(fmt + 18, 2));
	RiffChunk data;
	do
	{
		if (!nextChunk(bytes, size, at, data, false))
			return;
	} while (memcmp(data.name, "data", 4) != 0);
	const Uint32 end = data.length > size - data.body ? size : data.body + data.length;
	for (Uint32 start = data.body; end - start >= block; start += block)
	{
		for (Uint32 c = 0; c < channels; c++)
		{
			const bool valid = encoding == 0x0002 ? bytes[start + c] < 7 : bytes[start + c * 4 + 2] <= 88;
			if (!valid)
				throw Exception("Could not read WAV file: an ADPCM block at byte %u is damaged.", start);
		}
	}
}

WaveDecoder::WaveDecoder(Data *data, const std::string &extension, int bufferSize, int sampleRate)
	: Decoder(data, extension, bufferSize, sampleRate)
	, samples(nullptr)
	, length(0)
	, position(0)
{
	checkAdpcm(static_cast<const unsigned char *>(data->getData()), (Uint32) data->getSize());
	SDL_RWops *source = SDL_RWFromConstMem(data->getData(), data->getSize());
	if (source == nullptr)
		throw Exception("Could not read WAV file: %s", SDL_GetError());
	{
		std::lock_guard<std::mutex> lock(loaderMutex);
		// SDL closes the source whether or not it can read it.
		if (SDL_LoadWAV_RW(source, 1, &layout, &samples, &length) == nullptr)
			throw Exception("Could not read WAV file: %s", SDL_GetError());
	}
	try
	{
		// SDL gives 16-bit samples in the file's order, little-endian.
		if (layout.format != AUDIO_U8 && layout.format != AUDIO_S16LSB)
			throw Exception("Could not read WAV file: unknown sample format 0x%x", layout.format);
		checkFormat(layout.freq, getBits(), layout.channels);
	}
	catch (const Exception &)
	{
		SDL_FreeWAV(samples);
		throw;
	}
	length -= length % getFrameSize();
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
	if (layout.format == AUDIO_S16LSB)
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
	const double frame = seconds > 0 ? std::floor((double) seconds * layout.freq) : 0.0;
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

double WaveDecoder::getDuration()
{
	return (double) (length / getFrameSize()) / layout.freq;
}

bool WaveDecoder::isSeekable()
{
	return true;
}

int WaveDecoder::getChannels() const
{
	return layout.channels;
}

int WaveDecoder::getBits() const
{
	return layout.format == AUDIO_U8 ? 8 : 16;
}

int WaveDecoder::getSampleRate() const
{
	return layout.freq;
}

} // lullaby
} // sound
} // kivo
