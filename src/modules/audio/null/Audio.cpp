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

audio::Source *Audio::newSource(sound::Decoder *)
{
	return new Source();
}

audio::Source *Audio::newSource(sound::SoundData *)
{
	return new Source();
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
