#ifndef KIVO_SOUND_SOUND_H
#define KIVO_SOUND_SOUND_H

#include "common/Module.h"
#include "modules/filesystem/File.h"
#include "modules/sound/Decoder.h"
#include "modules/sound/SoundData.h"

namespace kivo
{
namespace sound
{

// The sound module: decoders chosen by a file's extension, and sound data.
class Sound : public Module
{
public:
	virtual ~Sound() {}

	// A decoder for the file, or null when no decoder takes its extension;
	// one reference for the caller.
	virtual Decoder *newDecoder(filesystem::File *file, int bufferSize, int sampleRate) = 0;

	SoundData *newSoundData(int samples, int sampleRate, int bits, int channels);
	SoundData *newSoundData(Decoder *decoder);
};

} // sound
} // kivo

#endif // KIVO_SOUND_SOUND_H
