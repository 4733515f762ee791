#ifndef KIVO_AUDIO_SOURCE_H
#define KIVO_AUDIO_SOURCE_H

#include "common/Object.h"
#include "common/StringMap.h"

namespace kivo
{
namespace audio
{

// One playable sound: a static source plays sound data held in memory, a
// streaming source pulls its samples from a decoder while it plays.
class Source : public Object
{
public:
	enum Type
	{
		TYPE_STATIC = 1,
		TYPE_STREAM,
		TYPE_MAX_ENUM
	};

	explicit Source(Type type);
	virtual ~Source() {}

	virtual Source *copy() = 0;

	// Starts the sound, or resumes it when it is paused. False when it
	// cannot sound (no mixer channel to be had).
	virtual bool play() = 0;
	virtual void stop() = 0;
	virtual void pause() = 0;
	virtual void resume() = 0;
	virtual void rewind() = 0;

	// Moves to the time in seconds, held within the sound (a time at or
	// past the end of a looping sound is its start): every copy of a
	// static source that sounds or is paused goes on from there, a paused
	// one staying paused; a static source that is silent starts there when
	// it next plays; a stream goes on from there, playing or not. Throws
	// Exception when a stream's decoder cannot seek.
	virtual void seek(double seconds) = 0;
	// Seconds played of the sound: of a static source, where its copy
	// started last of those sounding is, or where it will start; of a
	// stream, how much of it the mixer has taken since its start.
	virtual double tell() const = 0;
	// Seconds from the sound's start to its end; -1 for a stream whose
	// decoding library cannot tell.
	virtual double getDuration() const = 0;

	virtual bool isStopped() const = 0;
	// Whether it is paused: a copy of a static source, or a stream.
	virtual bool isPaused() const = 0;
	virtual bool isFinished() const = 0;
	virtual void update() = 0;

	// The pitch is stored and reported; it does not change what is heard.
	virtual void setPitch(float pitch);
	virtual float getPitch() const;
	// The volume, 1 at first, is stored as given; a source that plays is
	// heard at it held within 0 and 1.
	virtual void setVolume(float volume);
	virtual float getVolume() const;

	// Three floats each, 0 at first; stored and reported, not heard.
	virtual void setPosition(float *v);
	virtual void getPosition(float *v) const;
	virtual void setVelocity(float *v);
	virtual void getVelocity(float *v) const;
	virtual void setDirection(float *v);
	virtual void getDirection(float *v) const;

	// Whether the next play repeats until stopped; false at first.
	virtual void setLooping(bool looping);
	virtual bool isLooping() const;

	virtual bool isStatic() const;

	static bool getConstant(const char *in, Type &out);
	static bool getConstant(Type in, const char *&out);

protected:
	Type type;
	float pitch;
	float volume;
	bool looping;
	float position[3];
	float velocity[3];
	float direction[3];

private:
	static const StringMap<Type, TYPE_MAX_ENUM>::Entry typeEntries[];
	static const StringMap<Type, TYPE_MAX_ENUM> types;
};

} // audio
} // kivo

#endif // KIVO_AUDIO_SOURCE_H
