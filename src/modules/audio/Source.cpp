/*
 * Holds the settings common to the sources and translates their type to and from its name. The
 * setters only store values; making them heard is left to the derived classes. The vectors are
 * copied, three floats at a time, so callers keep their own arrays.
 */
#include "modules/audio/Source.h"

#include <algorithm>

namespace kivo
{
namespace audio
{

Source::Source(Type type)
	: type(type)
	, pitch(1.0f)
	, volume(1.0f)
	, looping(false)
	, position{0.0f, 0.0f, 0.0f}
	, velocity{0.0f, 0.0f, 0.0f}
	, direction{0.0f, 0.0f, 0.0f}
{
}

void Source::setPitch(float pitch)
{
	this->pitch = pitch;
}

float Source::getPitch() const
{
	return pitch;
}

void Source::setVolume(float volume)
{
	this->volume = volume;
}

float Source::getVolume() const
{
	return volume;
}

void Source::setPosition(float *v)
{
	std::copy(v, v + 3, position);
}

void Source::getPosition(float *v) const
{
	std::copy(position, position + 3, v);
}

void Source::setVelocity(float *v)
{
	std::copy(v, v + 3, velocity);
}

void Source::getVelocity(float *v) const
{
	std::copy(velocity, velocity + 3, v);
}

void Source::setDirection(float *v)
{
	std::copy(v, v + 3, direction);
}

void Source::getDirection(float *v) const
{
	std::copy(direction, direction + 3, v);
}

void Source::setLooping(bool looping)
{
	this->looping = looping;
}

bool Source::isLooping() const
{
	return looping;
}

bool Source::isStatic() const
{
	return type == TYPE_STATIC;
}

bool Source::getConstant(const char *in, Type &out)
{
	// Going by the result, out is to be used only when this returns true.
	return types.find(in, out);
}

bool Source::getConstant(Type in, const char *&out)
{
	return types.find(in, out);
}

// These names are the strings the lookups accept and give back.
const StringMap<Source::Type, Source::TYPE_MAX_ENUM>::Entry Source::typeEntries[] = {
	{"static", TYPE_STATIC},
	{"stream", TYPE_STREAM},
};

// Must follow the table: the header declares the array without a length, so sizeof works only once
// its rows are defined.
const StringMap<Source::Type, Source::TYPE_MAX_ENUM> Source::types(Source::typeEntries, sizeof(Source::typeEntries));

} // audio
} // kivo
