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

// The module whose channels the mixer's finished callback reports on (the
// callback carries no pointer of its own). Only under the mixer lock.
static Audio *channelsOwner = nullptr;

Audio::Audio()
	: stream(nullptr)
	, started(0)
	, mixVolume(SDL_MIX_MAXVOLUME)
{
	if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048) < 0)
		throw Exception("%s", SDL_GetError());
	// The device may give another layout than asked for; sources convert
	// to the one it gave.
	int deviceChannels = 0;
	Mix_QuerySpec(&format.rate, &format.format, &deviceChannels);
	format.channels = deviceChannels;
	silence = format.format == AUDIO_U8 ? 0x80 : 0;
	MixerLock lock;
	channels.assign((size_t) Mix_AllocateChannels(-1), ChannelUse{nullptr, false, nullptr, 0, 0, 0});
	channelsOwner = this;
	Mix_ChannelFinished(channelFinished);
	// The hook stays installed for the device's life; which stream it feeds
	// is this module's own state.
	Mix_HookMusic(mixStream, this);
	Mix_SetPostMix(postMix, this);
}

Audio::~Audio()
{
	{
		MixerLock lock;
		Mix_ChannelFinished(nullptr);
		channelsOwner = nullptr;
	}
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
	MixerLock lock;
	std::unordered_set<const Source *> sounding;
	for (const ChannelUse &use : channels)
	{
		if (use.source != nullptr)
			sounding.insert(use.source);
	}
	if (stream != nullptr)
		sounding.insert(stream);
	return (int) sounding.size();
}

int Audio::getMaxSources() const
{
	return 0;
}

bool Audio::play(audio::Source *source)
{
	return source->play();
}

void Audio::stop(audio::Source *source)
{
	source->stop();
}

void Audio::stop()
{
	forEachSource(&audio::Source::stop);
}

void Audio::pause(audio::Source *source)
{
	source->pause();
}

void Audio::pause()
{
	forEachSource(&audio::Source::pause);
}

void Audio::resume(audio::Source *source)
{
	source->resume();
}

void Audio::resume()
{
	forEachSource(&audio::Source::resume);
}

void Audio::rewind(audio::Source *source)
{
	source->rewind();
}

void Audio::rewind()
{
	forEachSource(&audio::Source::rewind);
}

void Audio::forEachSource(void (audio::Source::*action)())
{
	MixerLock lock;
	for (Source *source : sources)
		(source->*action)();
}

// Both values under the mixer lock, so that two threads setting it leave
// the one they store last in both.
void Audio::setVolume(float volume)
{
	MixerLock lock;
	audio::Audio::setVolume(volume);
	mixVolume = toMixVolume(volume);
}

const sound::PcmFormat &Audio::getFormat() const
{
	return format;
}

void Audio::addSource(Source *source)
{
	sources.insert(source);
}

void Audio::removeSource(Source *source)
{
	sources.erase(source);
}

Source *Audio::getStream() const
{
	return stream;
}

void Audio::setStream(Source *source)
{
	stream = source;
}

int Audio::playChannel(Source *source, Mix_Chunk *part, Mix_Chunk *whole, Uint32 startFrame, bool looping)
{
	const int loops = looping && part == whole ? -1 : 0;
	int channel = Mix_PlayChannelTimed(-1, part, loops, -1);
	if (channel == -1 && addChannels())
		channel = Mix_PlayChannelTimed(-1, part, loops, -1);
	if (channel != -1)
	{
		Mix_Chunk *then = looping && part != whole ? whole : nullptr;
		channels[(size_t) channel] = ChannelUse{source, looping, then, ++started, startFrame, 0};
	}
	return channel;
}

void Audio::restartChannel(int channel, Mix_Chunk *part, Mix_Chunk *whole, Uint32 startFrame)
{
	ChannelUse use = channels[(size_t) channel];
	const bool paused = Mix_Paused(channel) != 0;
	// Playing over the copy reports it finished, which frees its entry;
	// it must not go on with its loop there.
	channels[(size_t) channel].then = nullptr;
	Mix_PlayChannelTimed(channel, part, use.looping && part == whole ? -1 : 0, -1);
	use.then = use.looping && part != whole ? whole : nullptr;
	use.startFrame = startFrame;
	use.mixedFrames = 0;
	channels[(size_t) channel] = use;
	if (paused)
		Mix_Pause(channel);
}

void Audio::haltChannel(int channel)
{
	channels[(size_t) channel].then = nullptr;
	Mix_HaltChannel(channel);
}

int Audio::getChannelCount() const
{
	return (int) channels.size();
}

const Audio::ChannelUse &Audio::getChannel(int channel) const
{
	return channels[(size_t) channel];
}

bool Audio::addChannels()
{
	if (channels.size() >= (size_t) MAX_CHANNELS)
		return false;
	for (const ChannelUse &use : channels)
	{
		if (use.source == nullptr)
			return false;
	}
	const size_t before = channels.size();
	Mix_AllocateChannels((int) std::min(std::max(before * 2, (size_t) 1), (size_t) MAX_CHANNELS));
	channels.resize((size_t) Mix_AllocateChannels(-1), ChannelUse{nullptr, false, nullptr, 0, 0, 0});
	return channels.size() > before;
}

// The mixer's report that a channel has stopped sounding (played to its
// end or halted), under the mixer lock: on the mixer thread or in the
// SDL_mixer call that halted it. A looping copy that played the part of
// its chunk after a seek goes on with the whole chunk at once: on the mixer
// thread SDL's lock is free to take again, and SDL_mixer mixes the rest of
// the block from the chunk now playing.
void Audio::channelFinished(int channel)
{
	Audio *self = channelsOwner;
	if (self == nullptr || channel < 0 || (size_t) channel >= self->channels.size())
		return;
	ChannelUse &use = self->channels[(size_t) channel];
	if (use.then != nullptr)
	{
		Mix_Chunk *whole = use.then;
		use.then = nullptr;
		Mix_PlayChannelTimed(channel, whole, -1, -1);
		return;
	}
	use.source = nullptr;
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

// The post-mix, on the mixer thread under the mixer lock, after the
// channels and the music hook have mixed the block.
void Audio::postMix(void *audio, Uint8 *stream, int length)
{
	Audio *self = static_cast<Audio *>(audio);
	self->countMixed(length);
	self->applyVolume(stream, length);
}

// Every copy that sounds was mixed for the whole block: one that started
// since the last block from its start, one that ended in it is no longer
// entered.
void Audio::countMixed(int length)
{
	const Uint32 frames = (Uint32) (length / format.getFrameSize());
	for (size_t i = 0; i < channels.size(); i++)
	{
		if (channels[i].source != nullptr && Mix_Paused((int) i) == 0)
			channels[i].mixedFrames += frames;
	}
}

// Scales the finished block by the master volume, with SDL's mixing (which
// knows the device's layout) from a copy laid over silence.
void Audio::applyVolume(Uint8 *stream, int length)
{
	const int volume = mixVolume;
	if (volume == SDL_MIX_MAXVOLUME)
		return;
	for (int done = 0; done < length;)
	{
		const int n = std::min(length - done, (int) sizeof(scratch));
		memcpy(scratch, stream + done, (size_t) n);
		memset(stream + done, silence, (size_t) n);
		SDL_MixAudio(stream + done, scratch, (Uint32) n, volume);
		done += n;
	}
}

} // sdl
} // audio
} // kivo
