#include "modules/sound/SoundData.h"

#include "common/Exception.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kivo
{
namespace sound
{

SoundData::SoundData(int samples, int sampleRate, int bits, int channels)
	: data(nullptr)
	, size(0)
	, sampleRate(sampleRate)
	, bits(bits)
	, channels(channels)
{
	if (bits != 8 && bits != 16)
		throw Exception("Invalid sound data bits %d: only 8 and 16 are supported.", bits);
	if (channels != 1 && channels != 2)
		throw Exception("Invalid sound data channels %d: only 1 and 2 are supported.", channels);
	if (samples < 0)
		throw Exception("Invalid sound data sample count %d: it must be at least 0.", samples);
	if (sampleRate < Decoder::MIN_SAMPLE_RATE || sampleRate > Decoder::MAX_SAMPLE_RATE)
		throw Exception("Invalid sound data sample rate %d: it must be between %d and %d.", sampleRate,
			Decoder::MIN_SAMPLE_RATE, Decoder::MAX_SAMPLE_RATE);
	const int bytes = bits / 8;
	if (samples > INT_MAX / bytes)
		throw Exception("Sound data of %d samples of %d bits is too large.", samples, bits);
	size = samples * bytes;
	// calloc gives silence without touching pages the game never writes.
	// Silence for 8-bit data would be 128, but the values are the game's to
	// set: zero is what a fresh buffer holds either way.
	data = static_cast<unsigned char *>(calloc(size > 0 ? size : 1, 1));
	if (data == nullptr)
		throw Exception("Not enough memory for sound data of %d bytes.", size);
}

SoundData::SoundData(Decoder *decoder)
	: data(nullptr)
	, size(0)
	, sampleRate(44100)
	, bits(0)
	, channels(0)
{
	int capacity = 0;
	try
	{
		for (int n = decoder->decode(); n > 0; n = decoder->decode())
		{
			if (n > MAX_DECODED_SIZE - size)
				throw Exception(
					"The sound decodes to more than %d bytes, the most sound data may hold; play it as a stream.",
					MAX_DECODED_SIZE);
			if (n > capacity - size)
			{
				// Room for a whole buffer more, at least doubling so that the
				// copies of a long decode stay linear; never past the limit.
				const int wanted = size + (n > decoder->getSize() ? n : decoder->getSize());
				int grown = capacity < MAX_DECODED_SIZE / 2 ? capacity * 2 : MAX_DECODED_SIZE;
				if (grown < wanted)
					grown = wanted;
				if (grown > MAX_DECODED_SIZE)
					grown = MAX_DECODED_SIZE;
				void *moved = realloc(data, grown);
				if (moved == nullptr)
					throw Exception("Not enough memory for sound data of %d bytes.", grown);
				data = static_cast<unsigned char *>(moved);
				capacity = grown;
			}
			memcpy(data + size, decoder->getBuffer(), n);
			size += n;
		}
		if (size < capacity)
		{
			// Gives back the unused tail; when even that fails the larger
			// block still holds the samples.
			void *fitted = realloc(data, size > 0 ? size : 1);
			if (fitted != nullptr)
				data = static_cast<unsigned char *>(fitted);
		}
		else if (data == nullptr)
		{
			data = static_cast<unsigned char *>(malloc(1));
			if (data == nullptr)
				throw Exception("Not enough memory for sound data of %d bytes.", 1);
		}
	}
	catch (...)
	{
		free(data);
		throw;
	}
	channels = decoder->getChannels();
	bits = decoder->getBits();
	sampleRate = decoder->getSampleRate();
}

SoundData::~SoundData()
{
	free(data);
}

void *SoundData::getData() const
{
	return data;
}

int SoundData::getSize() const
{
	return size;
}

int SoundData::getChannels() const
{
	return channels;
}

int SoundData::getBits() const
{
	return bits;
}

int SoundData::getSampleRate() const
{
	return sampleRate;
}

double SoundData::getDuration() const
{
	return (double) (getSampleCount() / channels) / sampleRate;
}

int SoundData::getSampleCount() const
{
	return bits == 16 ? size / 2 : size;
}

float SoundData::getSample(int i) const
{
	if (i < 0 || i >= getSampleCount())
		return 0.0f;
	if (bits == 16)
	{
		int16_t value;
		memcpy(&value, data + (size_t) i * 2, sizeof(value));
		return value / 32767.0f;
	}
	return data[i] / 255.0f;
}

// The integer part of value x scale, held within low..high; NaN gives 0.
static int toLimitedInt(float value, double scale, int low, int high)
{
	const double scaled = (double) value * scale;
	if (std::isnan(scaled))
		return 0;
	if (scaled <= low)
		return low;
	if (scaled >= high)
		return high;
	return (int) scaled;
}

void SoundData::setSample(int i, float sample)
{
	if (i < 0 || i >= getSampleCount())
		return;
	if (bits == 16)
	{
		const int16_t value = (int16_t) toLimitedInt(sample, 32767.0, INT16_MIN, INT16_MAX);
		memcpy(data + (size_t) i * 2, &value, sizeof(value));
	}
	else
		data[i] = (unsigned char) toLimitedInt(sample, 255.0, 0, UINT8_MAX);
}

} // sound
} // kivo
