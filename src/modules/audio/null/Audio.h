#ifndef KIVO_AUDIO_NULL_AUDIO_H
#define KIVO_AUDIO_NULL_AUDIO_H

#include "modules/audio/Audio.h"

namespace kivo
{
namespace audio
{
namespace null
{

// The audio module of a machine whose sound device cannot open: games run
// on silently. Its sources play nothing.
class Audio : public audio::Audio
{
public:
	virtual ~Audio() {}

	virtual const char *getName() const;
	virtual audio::Source *newSource(sound::Decoder *decoder);
	virtual audio::Source *newSource(sound::SoundData *soundData);
	virtual int getNumSources() const;
	virtual int getMaxSources() const;
	virtual bool play(audio::Source *source);
	virtual void stop(audio::Source *source);
	virtual void stop();
	virtual void pause(audio::Source *source);
	virtual void pause();
	virtual void resume(audio::Source *source);
	virtual void resume();
	virtual void rewind(audio::Source *source);
	virtual void rewind();
};

} // null
} // audio
} // kivo

#endif // KIVO_AUDIO_NULL_AUDIO_H
