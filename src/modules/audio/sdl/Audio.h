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

	// Who plays on a mixer channel and how far that copy has got.
	struct ChannelUse
	{
		Source *source;
		bool looping;
		// The whole chunk a looping copy goes on with once the part of it
		// that it plays (from a seek) has ended, or null.
		Mix_Chunk *then;
		// The order copies started in: a later one has a larger number.
		unsigned order;
		// The frame of the whole chunk the copy started at, and the frames
		// mixed since (counted after each mix, not while it is paused).
		Uint32 startFrame;
		Uint32 mixedFrames;
	};

	// Plays part, the whole chunk from startFrame on, on a free channel,
	// getting more channels when none is free, and notes the source as the
	// channel's player; a looping copy goes on with the whole chunk. The
	// channel, or -1 when none can be had.
	int playChannel(Source *source, Mix_Chunk *part, Mix_Chunk *whole, Uint32 startFrame, bool looping);
	// Plays part on the channel in place of its copy, from startFrame of
	// the whole chunk, looping as the copy did; a paused copy stays paused.
	void restartChannel(int channel, Mix_Chunk *part, Mix_Chunk *whole, Uint32 startFrame);
	// Silences the channel's copy for good.
	void haltChannel(int channel);
	// The mixer channels there are, and what plays on one of them: its
	// source (sounding or paused) is null when nothing does.
	int getChannelCount() const;
	const ChannelUse &getChannel(int channel) const;

private:
	// Runs an operation of every source, under the mixer lock.
	void forEachSource(void (audio::Source::*action)());
	// Doubles the mixer's channels when every one is busy, up to
	// MAX_CHANNELS; false when none were added.
	bool addChannels();

	static void mixStream(void *audio, Uint8 *stream, int length);
	static void postMix(void *audio, Uint8 *stream, int length);
	static void channelFinished(int channel);
	// On the mixer thread after each mix: the frames every sounding copy
	// has moved on, and the master volume.
	void countMixed(int length);
	void applyVolume(Uint8 *stream, int length);

	sound::PcmFormat format;
	Uint8 silence;
	Source *stream;
	std::unordered_set<Source *> sources;
	std::vector<ChannelUse> channels;
	unsigned started;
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
