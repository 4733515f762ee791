#ifndef KIVO_AUDIO_AUDIO_H
#define KIVO_AUDIO_AUDIO_H

#include "common/Module.h"
#include "modules/audio/Source.h"
#include "modules/sound/Decoder.h"
#include "modules/sound/SoundData.h"

#include <atomic>

namespace kivo
{
namespace audio
{

// The audio module: makes sources and starts, stops, pauses, resumes and
// rewinds them, and holds the listener. The operations without a source act
// on every source there is. The master volume may be set and read from any
// thread.
class Audio : public Module
{
public:
	Audio();
	virtual ~Audio() {}

	// A streaming source over the decoder; one reference for the caller.
	virtual Source *newSource(sound::Decoder *decoder) = 0;
	// A static source over the sound data; one reference for the caller.
	virtual Source *newSource(sound::SoundData *soundData) = 0;

	// The sources sounding or paused now.
	virtual int getNumSources() const = 0;
	virtual int getMaxSources() const = 0;

	// Whether the source sounds (Source::play).
	virtual bool play(Source *source) = 0;
	virtual void stop(Source *source) = 0;
	virtual void stop() = 0;
	virtual void pause(Source *source) = 0;
	virtual void pause() = 0;
	virtual void resume(Source *source) = 0;
	virtual void resume() = 0;
	virtual void rewind(Source *source) = 0;
	virtual void rewind() = 0;

	// The master volume, 1 at first, stored as given; an implementation
	// that plays scales everything heard by it, held within 0 and 1.
	virtual void setVolume(float volume);
	virtual float getVolume() const;

	// The listener: a position and a velocity of three floats, an
	// orientation of six (forward, then up). Stored and reported, not heard.
	virtual void getPosition(float *v) const;
	virtual void setPosition(float *v);
	virtual void getOrientation(float *v) const;
	virtual void setOrientation(float *v);
	virtual void getVelocity(float *v) const;
	virtual void setVelocity(float *v);

	// Nothing records: no data, and canRecord() is false.
	virtual void record();
	virtual sound::SoundData *getRecordedData();
	virtual sound::SoundData *stopRecording(bool returnData);
	virtual bool canRecord();

protected:
	std::atomic<float> volume;

private:
	float position[3];
	float orientation[6];
	float velocity[3];
};

} // audio
} // kivo

#endif // KIVO_AUDIO_AUDIO_H
