/*
 * Stands in for a playing audio module: it makes silent sources, ignores the playback controls and
 * reports that nothing sounds.
 */
#include "modules/audio/null/Audio.h"

#include "modules/audio/null/Source.h"

namespace kivo
{
namespace audio
{
namespace null
{

const char *Audio::getName() const
{
	return "kivo.audio.null";
}

audio::Source *Audio::newSource(sound::Decoder *decoder)
{
	// Only the duration is read; the decoder itself is not kept, so the new source does not depend
	// on its lifetime.
	return new Source(decoder->getDuration());
}

audio::Source *Audio::newSource(sound::SoundData *soundData)
{
	return new Source(soundData->getDuration());
}

int Audio::getNumSources() const
{
	return 0;
}

int Audio::getMaxSources() const
{
	return 0;
}

bool Audio::play(audio::Source *)
{
	return false;
}

void Audio::stop(audio::Source *)
{
}

void Audio::stop()
{
}

void Audio::pause(audio::Source *)
{
}

void Audio::pause()
{
}

void Audio::resume(audio::Source *)
{
}

void Audio::resume()
{
}

void Audio::rewind(audio::Source *)
{
}

void Audio::rewind()
{
}

} // null
} // audio
} // kivo
