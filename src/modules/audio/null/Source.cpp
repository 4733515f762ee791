#include "modules/audio/null/Source.h"

namespace kivo
{
namespace audio
{
namespace null
{

Source::Source()
	: audio::Source(TYPE_STATIC)
{
}

audio::Source *Source::copy()
{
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

bool Source::isStopped() const
{
	return true;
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
