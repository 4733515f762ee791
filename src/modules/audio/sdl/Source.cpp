#include "modules/audio/sdl/Source.h"

#include "common/Exception.h"
#include "common/StrongRef.h"
#include "modules/audio/sdl/MixerLock.h"

#include <cstring>

namespace kivo
{
namespace audio
{
namespace sdl
{

Source::Source(Audio *audio, sound::SoundData *soundData)
	: audio::Source(TYPE_STATIC)
	, audio(audio)
	, soundData(soundData)
	, chunk(nullptr)
	, channel(-1)
	, stopped(true)
	, paused(false)
{
	const sound::PcmFormat from = sound::PcmFormat::ofSound(soundData->getSampleRate(), soundData->getBits(), soundData->getChannels());
	sound::Converter converter(from, audio->getFormat());
	Uint8 *samples = static_cast<Uint8 *>(soundData->getData());
	size_t size = (size_t) soundData->getSize();
	size -= size % (size_t) from.getFrameSize();
	// Data already in the mixer's layout plays from its own bytes.
	if (converter.isNeeded())
	{
		converted.resize(converter.getBufferSize(size));
		if (size > 0)
			memcpy(converted.data(), samples, size);
		size = converter.convert(converted.data(), size);
		converted.resize(size);
		converted.shrink_to_fit();
		samples = converted.data();
	}
	chunk = Mix_QuickLoad_RAW(samples, (Uint32) size);
	if (chunk == nullptr)
		throw Exception("%s", Mix_GetError());
	soundData->retain();
	audio->retain();
}

// A stream plays from its own copy of the game's decoder, so the mixer
// thread never shares a decoder with Lua code, which may go on using it
// (kivo.sound.newSoundData(decoder) while the source plays).
static StreamBuffer *newStreamBuffer(sound::Decoder *decoder, const sound::PcmFormat &mixer)
{
	StrongRef<sound::Decoder> own(decoder->clone());
	return new StreamBuffer(own.get(), mixer);
}

Source::Source(Audio *audio, sound::Decoder *decoder)
	: audio::Source(TYPE_STREAM)
	, audio(audio)
	, soundData(nullptr)
	, chunk(nullptr)
	, channel(-1)
	, streamBuffer(newStreamBuffer(decoder, audio->getFormat()))
	, stopped(true)
	, paused(false)
{
	audio->retain();
}

Source::~Source()
{
	{
		MixerLock lock;
		if (audio->getStream() == this)
			audio->setStream(nullptr);
		// Every copy still sounding reads the chunk.
		if (chunk != nullptr)
		{
			const int channels = Mix_AllocateChannels(-1);
			for (int i = 0; i < channels; i++)
			{
				if (Mix_GetChunk(i) == chunk)
					Mix_HaltChannel(i);
			}
		}
	}
	if (chunk != nullptr)
		Mix_FreeChunk(chunk);
	streamBuffer.reset();
	if (soundData != nullptr)
		soundData->release();
	audio->release();
}

audio::Source *Source::copy()
{
	retain();
	return this;
}

bool Source::ownsChannel() const
{
	return channel != -1 && Mix_GetChunk(channel) == chunk;
}

void Source::play()
{
	MixerLock lock;
	if (type == TYPE_STATIC)
	{
		// SDL_mixer loops an empty chunk forever without moving on.
		if (chunk->alen == 0)
		{
			channel = -1;
			return;
		}
		channel = Mix_PlayChannelTimed(-1, chunk, looping ? -1 : 0, -1);
		if (channel != -1)
			Mix_Volume(channel, toMixVolume(volume));
		return;
	}
	// A stream played to its end plays again from its beginning; one that
	// was stopped goes on from where it was.
	if (streamBuffer->hasEnded())
		streamBuffer->rewind();
	streamBuffer->prime(looping);
	stopped = false;
	paused = false;
	audio->setStream(this);
}

void Source::stop()
{
	MixerLock lock;
	if (type == TYPE_STATIC)
	{
		if (ownsChannel())
			Mix_HaltChannel(channel);
		return;
	}
	if (audio->getStream() == this)
		audio->setStream(nullptr);
	stopped = true;
	paused = false;
}

void Source::pause()
{
	MixerLock lock;
	if (type == TYPE_STATIC)
	{
		if (ownsChannel())
			Mix_Pause(channel);
		return;
	}
	if (!stopped)
		paused = true;
}

void Source::resume()
{
	MixerLock lock;
	if (type == TYPE_STATIC)
	{
		if (ownsChannel())
			Mix_Resume(channel);
		return;
	}
	paused = false;
}

void Source::rewind()
{
	if (type == TYPE_STATIC)
		return;
	MixerLock lock;
	streamBuffer->rewind();
}

bool Source::isStopped() const
{
	MixerLock lock;
	if (type == TYPE_STATIC)
		return !(ownsChannel() && Mix_Playing(channel));
	return stopped;
}

bool Source::isFinished() const
{
	MixerLock lock;
	if (type == TYPE_STATIC)
		return !(ownsChannel() && (Mix_Playing(channel) || Mix_Paused(channel)));
	return stopped && !paused;
}

void Source::update()
{
}

void Source::setVolume(float volume)
{
	MixerLock lock;
	audio::Source::setVolume(volume);
	if (type == TYPE_STATIC && ownsChannel())
		Mix_Volume(channel, toMixVolume(volume));
}

void Source::setLooping(bool looping)
{
	MixerLock lock;
	audio::Source::setLooping(looping);
}

bool Source::mixStream(Uint8 *block, int length)
{
	if (paused)
		return true;
	const int mixVolume = toMixVolume(volume);
	size_t filled = 0;
	const unsigned char *piece = nullptr;
	while (filled < (size_t) length)
	{
		size_t n = streamBuffer->next(piece, (size_t) length - filled, looping);
		if (n == 0)
			break;
		SDL_MixAudio(block + filled, piece, (Uint32) n, mixVolume);
		filled += n;
	}
	// The rest of a block after the sound's end stays silent.
	if (streamBuffer->hasEnded())
	{
		stopped = true;
		return false;
	}
	return true;
}

} // sdl
} // audio
} // kivo
