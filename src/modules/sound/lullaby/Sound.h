#ifndef KIVO_SOUND_LULLABY_SOUND_H
#define KIVO_SOUND_LULLABY_SOUND_H

#include "modules/sound/Sound.h"

namespace kivo
{
namespace sound
{
namespace lullaby
{

// The sound module over libmodplug and libvorbisfile.
class Sound : public sound::Sound
{
public:
	const char *getName() const;

	// The tracker decoder is asked first, then the Vorbis one. Throws
	// Exception when the file cannot be read or the decoder refuses its
	// contents; the message then names the file.
	sound::Decoder *newDecoder(filesystem::File *file, int bufferSize, int sampleRate);
};

} // lullaby
} // sound
} // kivo

#endif // KIVO_SOUND_LULLABY_SOUND_H
