#ifndef KIVO_AUDIO_SDL_SOURCE_H
#define KIVO_AUDIO_SDL_SOURCE_H

#include "modules/audio/Source.h"
#include "modules/audio/sdl/Audio.h"
#include "modules/audio/sdl/StreamBuffer.h"
#include "modules/sound/Decoder.h"
#include "modules/sound/SoundData.h"

#include <SDL_mixer.h>

#include <memory>
#include <vector>

namespace kivo
{
namespace audio
{
namespace sdl
{

// A source on SDL_mixer. A static one plays its sound data, converted to
// the mixer's layout when it has another, as a chunk on a free channel:
// each play while it sounds starts another copy, and stop, pause, resume,
// rewind and the volume act on every copy. A streaming one is fed to the
// music hook from its decoder while it is the module's stream: one stream
// sounds at a time, and one that another displaces is stopped.
//
// The mixer thread reads a stream's buffer, its state and its volume, and
// reports finished channels, while the game changes them: both sides hold
// the mixer lock for it.
class Source : public audio::Source
{
public:
	// Both retain the audio module (the device stays open while a source
	// lives) and the sound data or decoder. Throw Exception when its layout
	// cannot be converted.
	Source(Audio *audio, sound::SoundData *soundData);
	Source(Audio *audio, sound::Decoder *decoder);
	// Stops the mixer from reading the source's samples first.
	virtual ~Source();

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
	virtual void setVolume(float volume);
	virtual void setLooping(bool looping);

	// Called by the music hook under the mixer lock: mixes the next length
	// bytes of the stream into the block (none while paused). False once the
	// sound has been handed out to its end; the source is then stopped.
	bool mixStream(Uint8 *block, int length);

private:
	// Runs f on every channel where a copy of this source sounds or is
	// paused, under the mixer lock.
	template <typename F>
	void forEachChannel(const F &f) const;
	bool playStatic();
	bool playStream();
	void seekStatic(double seconds);
	// The frames of the static source's sound, and the frame at a time,
	// held within them.
	Uint32 getFrames() const;
	Uint32 frameAt(double seconds) const;
	// The chunk that plays the sound from the frame on: the whole chunk
	// from the first frame, else the part chunk, set to start there.
	Mix_Chunk *chunkFrom(Uint32 frame);

	Audio *audio;

	// Static sources.
	sound::SoundData *soundData;
	std::vector<unsigned char> converted;
	Mix_Chunk *chunk;
	// The chunk's samples from a seek's frame on, which every copy restarted
	// there plays; it holds no samples of its own.
	Mix_Chunk part;
	// Where the source starts when it next plays while no copy sounds.
	Uint32 startFrame;

	// Streaming sources.
	std::unique_ptr<StreamBuffer> streamBuffer;
	bool stopped;
	bool paused;
};

} // sdl
} // audio
} // kivo

#endif // KIVO_AUDIO_SDL_SOURCE_H
