#ifndef KIVO_AUDIO_SDL_AUDIO_H
#define KIVO_AUDIO_SDL_AUDIO_H

#include "modules/audio/Audio.h"
#include "modules/sound/Converter.h"

#include <SDL_mixer.h>

#include <atomic>
#include <unordered_set>
#include <vector>

namespace kivo
{
namespace audio
{
namespace sdl
{

class Source;

// The audio module on SDL_mixer: static sources play on its channels, the
// one streaming source that sounds is fed through its music hook, and the
// master volume scales the mix after both.
//
// It knows every source it made and which source plays on each channel, so
// that the operations without a source reach them all. The mixer starts
// with SDL_mixer's default number of channels; when every one is busy it
// gets more, up to MAX_CHANNELS.
class Audio : public audio::Audio
{
public:
	// The most mixer channels the module asks for.
	static const int MAX_CHANNELS = 256;

	// Opens the device at 44100 Hz, 16-bit stereo. Throws Exception with
	// SDL's message when it cannot.
	Audio();
	virtual ~Audio();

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
	virtual void setVolume(float volume);

	// The layout the device was opened with, which every source converts to.
	const sound::PcmFormat &getFormat() const;

	// What follows is only for sources, under the mixer lock (MixerLock).

	// Every source enters itself when made and leaves when destroyed.
	void addSource(Source *source);
	void removeSource(Source *source);

	// The streaming source the music hook feeds, or null.
	Source *getStream() const;
	void setStream(Source *source);

	// Plays the chunk on a free channel, getting more channels when none is
	// free, and notes the source as the channel's player. The channel, or
	// -1 when none can be had.
	int playChannel(Source *source, Mix_Chunk *chunk, bool looping);
	// Plays the chunk on its channel again from its start, looping as the
	// copy did; a paused copy stays paused.
	void restartChannel(int channel);
	// The mixer channels there are, and the source playing on one of them
	// (sounding or paused), or null.
	int getChannelCount() const;
	Source *getChannelPlayer(int channel) const;

private:
	// Who plays on a mixer channel, and whether that copy loops.
	struct ChannelUse
	{
		Source *source;
		bool looping;
	};

	// Runs an operation of every source, under the mixer lock.
	void forEachSource(void (audio::Source::*action)());
	// Doubles the mixer's channels when every one is busy, up to
	// MAX_CHANNELS; false when none were added.
	bool addChannels();

	static void mixStream(void *audio, Uint8 *stream, int length);
	static void applyVolume(void *audio, Uint8 *stream, int length);
	static void channelFinished(int channel);

	sound::PcmFormat format;
	Uint8 silence;
	Source *stream;
	std::unordered_set<Source *> sources;
	std::vector<ChannelUse> channels;
	// The master volume as SDL scales it, 0 to SDL_MIX_MAXVOLUME; read by
	// the mixer thread.
	std::atomic<int> mixVolume;
	// Where the post-mix copies a piece of the mix to scale it; used only on
	// the mixer thread.
	Uint8 scratch[4096];
};

// A volume as SDL and SDL_mixer take it: held within 0 and 1, then scaled
// to 0 .. SDL_MIX_MAXVOLUME. NaN counts as silence.
int toMixVolume(float volume);

} // sdl
} // audio
} // kivo

#endif // KIVO_AUDIO_SDL_AUDIO_H
