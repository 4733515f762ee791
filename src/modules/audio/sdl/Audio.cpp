#include "modules/audio/sdl/Audio.h"

#include "common/Exception.h"
#include "modules/audio/sdl/MixerLock.h"
#include "modules/audio/sdl/Source.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace kivo
{
namespace audio
{
namespace sdl
{

int toMixVolume(float volume)
{
	if (!(volume > 0.0f))
		return 0;
	if (volume >= 1.0f)
		return SDL_MIX_MAXVOLUME;
	return (int) (volume * SDL_MIX_MAXVOLUME + 0.5f);
}

Audio::Audio()
	: stream(nullptr)
	, mixVolume(SDL_MIX_MAXVOLUME)
{
	if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048) < 0)
		throw Exception("%s", SDL_GetError());
	// The device may give another layout than asked for; sources convert
	// to the one it gave.
	int channels = 0;
	Mix_QuerySpec(&format.rate, &format.format, &channels);
	format.channels = channels;
	silence = format.format == AUDIO_U8 ? 0x80 : 0;
	// The hook stays installed for the device's life; which stream it feeds
	// is this module's own state.
	Mix_HookMusic(mixStream, this);
	Mix_SetPostMix(applyVolume, this);
}

Audio::~Audio()
{
	Mix_SetPostMix(nullptr, nullptr);
	Mix_HookMusic(nullptr, nullptr);
	Mix_CloseAudio();
}

const char *Audio::getName() const
{
	return "kivo.audio.sdl";
}

audio::Source *Audio::newSource(sound::Decoder *decoder)
{
	return new Source(this, decoder);
}

audio::Source *Audio::newSource(sound::SoundData *soundData)
{
	return new Source(this, soundData);
}

int Audio::getNumSources() const
{
	return 0;
}

int Audio::getMaxSources() const
{
	return 0;
}

void Audio::play(audio::Source *source)
{
	source->play();
}

void Audio::stop(audio::Source *source)
{
	source->stop();
}

void Audio::stop()
{
}

void Audio::pause(audio::Source *source)
{
	source->pause();
}

void Audio::pause()
{
}

void Audio::resume(audio::Source *source)
{
	source->resume();
}

void Audio::resume()
{
}

void Audio::rewind(audio::Source *source)
{
	source->rewind();
}

void Audio::rewind()
{
}

void Audio::setVolume(float volume)
{
	audio::Audio::setVolume(volume);
	mixVolume = toMixVolume(volume);
}

const sound::PcmFormat &Audio::getFormat() const
{
	return format;
}

Source *Audio::getStream() const
{
	return stream;
}

void Audio::setStream(Source *source)
{
	stream = source;
}

// The music hook, on the mixer thread under the mixer lock: it writes the
// block first, so it lays silence and mixes the stream into it.
void Audio::mixStream(void *audio, Uint8 *stream, int length)
{
	Audio *self = static_cast<Audio *>(audio);
	memset(stream, self->silence, (size_t) length);
	if (self->stream != nullptr && !self->stream->mixStream(stream, length))
		self->stream = nullptr;
}

// The post-mix, on the mixer thread: scales the finished block by the
// master volume, with SDL's mixing (which knows the device's layout) from a
// copy laid over silence.
void Audio::applyVolume(void *audio, Uint8 *stream, int length)
{
	Audio *self = static_cast<Audio *>(audio);
	const int volume = self->mixVolume;
	if (volume == SDL_MIX_MAXVOLUME)
		return;
	for (int done = 0; done < length;)
	{
		const int n = std::min(length - done, (int) sizeof(self->scratch));
		memcpy(self->scratch, stream + done, (size_t) n);
		memset(stream + done, self->silence, (size_t) n);
		SDL_MixAudio(stream + done, self->scratch, (Uint32) n, volume);
		done += n;
	}
}

} // sdl
} // audio
} // kivo
