#ifndef KIVO_SOUND_LULLABY_SOUND_H
#define KIVO_SOUND_LULLABY_SOUND_H

#include "modules/sound/Sound.h"

namespace kivo
{
namespace sound
{
namespace lullaby
{

// The sound module over libmodplug, libvorbisfile and SDL's WAV loader.
class Sound : public sound::Sound
{
public:
	const char *getName() const;

	// The decoder is chosen by the file's extension in any case: "wav" for
	// the WAV decoder, then the tracker decoder's, then the Vorbis one's.
	// Throws Exception when the file cannot be read, when it is a MIDI file
	// ("mid", "midi"), or when the decoder refuses its contents; the message
	// then names the file.
	sound::Decoder *newDecoder(filesystem::File *file, int bufferSize, int sampleRate);
};

} // lullaby
} // sound
} // kivo

#endif // KIVO_SOUND_LULLABY_SOUND_H
