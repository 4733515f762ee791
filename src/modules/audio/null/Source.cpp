/*
 * A source that is silent and permanently stopped, keeping just its sound's duration.
 */
#include "modules/audio/null/Source.h"

namespace kivo
{
namespace audio
{
namespace null
{

Source::Source(double duration)
	: audio::Source(TYPE_STATIC)
	, duration(duration)
{
}

audio::Source *Source::copy()
{
	// The copy is this same object, so settings changed through one show in both.
	retain();
	return this;
}

bool Source::play()
{
	return false;
}

void Source::stop()
{
}

void Source::pause()
{
}

void Source::resume()
{
}

void Source::rewind()
{
}

void Source::seek(double)
{
}

double Source::tell() const
{
	return 0.0;
}

double Source::getDuration() const
{
	return duration;
}

bool Source::isStopped() const
{
	return true;
}

bool Source::isPaused() const
{
	return false;
}

bool Source::isFinished() const
{
	return true;
}

void Source::update()
{
}

} // null
} // audio
} // kivo
