#ifndef KIVO_AUDIO_NULL_SOURCE_H
#define KIVO_AUDIO_NULL_SOURCE_H

#include "modules/audio/Source.h"

namespace kivo
{
namespace audio
{
namespace null
{

// A static source that plays nothing: it keeps its settings and is always
// stopped, so play() answers false; it knows its sound's duration.
class Source : public audio::Source
{
public:
	explicit Source(double duration);
	virtual ~Source() {}

	virtual audio::Source *copy();
	virtual bool play();
	virtual void stop();
	virtual void pause();
	virtual void resume();
	virtual void rewind();
	virtual void seek(double seconds);
	virtual double tell() const;
	virtual double getDuration() const;
	virtual bool isStopped() const;
	virtual bool isPaused() const;
	virtual bool isFinished() const;
	virtual void update();

private:
	double duration;
};

} // null
} // audio
} // kivo

#endif // KIVO_AUDIO_NULL_SOURCE_H
