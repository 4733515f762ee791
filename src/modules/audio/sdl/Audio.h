#ifndef KIVO_AUDIO_SDL_AUDIO_H
#define KIVO_AUDIO_SDL_AUDIO_H

#include "modules/audio/Audio.h"
#include "modules/sound/Converter.h"

#include <atomic>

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
class Audio : public audio::Audio
{
public:
	// Opens the device at 44100 Hz, 16-bit stereo. Throws Exception with
	// SDL's message when it cannot.
	Audio();
	virtual ~Audio();

	virtual const char *getName() const;
	virtual audio::Source *newSource(sound::Decoder *decoder);
	virtual audio::Source *newSource(sound::SoundData *soundData);
	virtual int getNumSources() const;
	virtual int getMaxSources() const;
	virtual void play(audio::Source *source);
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

	// The streaming source the music hook feeds, or null. Only under the
	// mixer lock (MixerLock).
	Source *getStream() const;
	void setStream(Source *source);

private:
	static void mixStream(void *audio, Uint8 *stream, int length);
	static void applyVolume(void *audio, Uint8 *stream, int length);

	sound::PcmFormat format;
	Uint8 silence;
	Source *stream;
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
