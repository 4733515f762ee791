/*
 * Makes sound data, silent or from a decoder's remaining stream, and hands the caller the new
 * object.
 */
#include "modules/sound/Sound.h"

namespace kivo
{
namespace sound
{

SoundData *Sound::newSoundData(int samples, int sampleRate, int bits, int channels)
{
	return new SoundData(samples, sampleRate, bits, channels);
}

SoundData *Sound::newSoundData(Decoder *decoder)
{
	return new SoundData(decoder);
}

} // sound
} // kivo
