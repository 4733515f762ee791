/*
 * Manages what the concrete decoders share: a reference to the encoded data and an output buffer
 * this class owns. Construction validates, allocates, then retains; destruction undoes the last
 * two. finished is only initialised and reported here, so derived classes must keep it current.
 */
#include "modules/sound/lullaby/Decoder.h"

#include "common/Exception.h"

namespace kivo
{
namespace sound
{
namespace lullaby
{

// Checks the format before anything is allocated or retained, so a refused
// decoder leaves nothing behind.
static int checkedBufferSize(int bufferSize, int sampleRate)
{
	if (bufferSize < Decoder::MIN_BUFFER_SIZE || bufferSize > Decoder::MAX_BUFFER_SIZE)
		throw Exception("Invalid buffer size %d: it must be between %d and %d bytes.", bufferSize,
			Decoder::MIN_BUFFER_SIZE, Decoder::MAX_BUFFER_SIZE);
	if (sampleRate < Decoder::MIN_SAMPLE_RATE || sampleRate > Decoder::MAX_SAMPLE_RATE)
		throw Exception("Invalid sample rate %d: it must be between %d and %d.", sampleRate, Decoder::MIN_SAMPLE_RATE,
			Decoder::MAX_SAMPLE_RATE);
	return bufferSize;
}

// Members initialise in declaration order, bufferSize before buffer, so the check runs ahead of
// new[]; declaring buffer earlier would allocate with an unchecked size.
Decoder::Decoder(Data *data, const std::string &extension, int bufferSize, int sampleRate)
	: data(data)
	, extension(extension)
	, bufferSize(checkedBufferSize(bufferSize, sampleRate))
	, sampleRate(sampleRate)
	, buffer(new unsigned char[bufferSize])
	, finished(false)
{
	// Comes last because a throwing constructor gets no destructor call: if new[] failed after a
	// retain, that reference would never be released.
	data->retain();
}

void Decoder::checkFormat(long sampleRate, int bits, int channels)
{
	if (sampleRate < MIN_SAMPLE_RATE || sampleRate > MAX_SAMPLE_RATE)
		throw Exception("Cannot play sound at %ld Hz: the sample rate must be between %d and %d.", sampleRate,
			MIN_SAMPLE_RATE, MAX_SAMPLE_RATE);
	if (bits != 8 && bits != 16)
		throw Exception("Cannot play %d-bit sound: only 8 and 16 bits are supported.", bits);
	if (channels != 1 && channels != 2 && channels != 4 && channels != 6)
		throw Exception("Cannot play sound of %d channels: only 1, 2, 4 and 6 are supported.", channels);
}

Decoder::~Decoder()
{
	delete[] buffer;
	data->release();
}

int Decoder::getSize() const
{
	return bufferSize;
}

void *Decoder::getBuffer() const
{
	return buffer;
}

bool Decoder::isFinished()
{
	return finished;
}

int Decoder::getSampleRate() const
{
	return sampleRate;
}

} // lullaby
} // sound
} // kivo
