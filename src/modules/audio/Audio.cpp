/*
 * Keeps the master volume and the listener's state for the audio modules derived from it, and
 * answers the recording calls with nothing. The listener's vectors are copied in and out, so no
 * caller's array is kept.
 */
#include "modules/audio/Audio.h"

#include <algorithm>

namespace kivo
{
namespace audio
{

Audio::Audio()
	: volume(1.0f)
	, position{0.0f, 0.0f, 0.0f}
	, orientation{0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f} // down the negative z axis with y up, as listeners start
	, velocity{0.0f, 0.0f, 0.0f}
{
}

void Audio::setVolume(float volume)
{
	this->volume = volume;
}

float Audio::getVolume() const
{
	return volume;
}

void Audio::getPosition(float *v) const
{
	std::copy(position, position + 3, v);
}

void Audio::setPosition(float *v)
{
	std::copy(v, v + 3, position);
}

void Audio::getOrientation(float *v) const
{
	// The caller's array needs room for six floats, not three as for position and velocity.
	std::copy(orientation, orientation + 6, v);
}

void Audio::setOrientation(float *v)
{
	std::copy(v, v + 6, orientation);
}

void Audio::getVelocity(float *v) const
{
	std::copy(velocity, velocity + 3, v);
}

void Audio::setVelocity(float *v)
{
	std::copy(v, v + 3, velocity);
}

void Audio::record()
{
}

sound::SoundData *Audio::getRecordedData()
{
	// Null is the normal answer here, so callers must check for it.
	return nullptr;
}

sound::SoundData *Audio::stopRecording(bool)
{
	return nullptr;
}

bool Audio::canRecord()
{
	return false;
}

} // audio
} // kivo
