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
	, part()
	, startFrame(0)
	, stopped(true)
	, paused(false)
{
	const sound::PcmFormat from = sound::PcmFormat::ofSound(
		soundData->getSampleRate(), soundData->getBits(), soundData->getChannels());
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
	MixerLock lock;
	audio->addSource(this);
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
	, streamBuffer(newStreamBuffer(decoder, audio->getFormat()))
	, stopped(true)
	, paused(false)
{
	audio->retain();
	MixerLock lock;
	audio->addSource(this);
}

Source::~Source()
{
	{
		MixerLock lock;
		audio->removeSource(this);
		if (audio->getStream() == this)
			audio->setStream(nullptr);
		// Every copy still sounding reads the chunk.
		forEachChannel([this](int channel) { audio->haltChannel(channel); });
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

template <typename F>
void Source::forEachChannel(const F &f) const
{
	if (type != TYPE_STATIC)
		return;
	MixerLock lock;
	const int channels = audio->getChannelCount();
	for (int i = 0; i < channels; i++)
	{
		if (audio->getChannel(i).source == this)
			f(i);
	}
}

bool Source::play()
{
	MixerLock lock;
	if (type == TYPE_STATIC)
		return playStatic();
	return playStream();
}

// A paused source resumes: its copies hold their channels until then.
bool Source::playStatic()
{
	bool anyPaused = false;
	forEachChannel([&](int channel) { anyPaused = anyPaused || Mix_Paused(channel) != 0; });
	if (anyPaused)
	{
		resume();
		return true;
	}
	// SDL_mixer loops an empty chunk forever without moving on: it has
	// played to its end at once, as has one sought to its end.
	const Uint32 from = startFrame;
	startFrame = 0;
	if (from >= getFrames())
		return true;
	const int channel = audio->playChannel(this, chunkFrom(from), chunk, from, looping);
	if (channel == -1)
		return false;
	Mix_Volume(channel, toMixVolume(volume));
	return true;
}

// A stream played to its end plays again from its beginning; one that was
// stopped goes on from where it was. The stream it displaces stops there.
bool Source::playStream()
{
	if (streamBuffer->hasEnded())
		streamBuffer->rewind();
	streamBuffer->prime(looping);
	Source *displaced = audio->getStream();
	if (displaced != nullptr && displaced != this)
	{
		displaced->stopped = true;
		displaced->paused = false;
	}
	stopped = false;
	paused = false;
	audio->setStream(this);
	return true;
}

void Source::stop()
{
	MixerLock lock;
	if (type == TYPE_STATIC)
	{
		forEachChannel([this](int channel) { audio->haltChannel(channel); });
		startFrame = 0;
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
		forEachChannel([](int channel) { Mix_Pause(channel); });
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
		forEachChannel([](int channel) { Mix_Resume(channel); });
		return;
	}
	paused = false;
}

void Source::rewind()
{
	MixerLock lock;
	if (type == TYPE_STATIC)
	{
		forEachChannel([this](int channel) { audio->restartChannel(channel, chunk, chunk, 0); });
		startFrame = 0;
		return;
	}
	streamBuffer->rewind();
}

void Source::seek(double seconds)
{
	MixerLock lock;
	if (type == TYPE_STATIC)
		seekStatic(seconds);
	else
		streamBuffer->seek(seconds);
}

// Every copy restarts at the frame: one that loops starts again from the
// beginning at the end, one that does not is over there. With no copy the
// frame waits for the next play.
void Source::seekStatic(double seconds)
{
	const Uint32 frames = getFrames();
	const Uint32 frame = frameAt(seconds);
	bool any = false;
	forEachChannel([&](int channel) {
		any = true;
		const Uint32 from = frame == frames && audio->getChannel(channel).looping ? 0 : frame;
		if (from == frames)
			audio->haltChannel(channel);
		else
			audio->restartChannel(channel, chunkFrom(from), chunk, from);
	});
	if (!any)
		startFrame = frame == frames && looping ? 0 : frame;
}

double Source::tell() const
{
	MixerLock lock;
	if (type == TYPE_STREAM)
		return streamBuffer->tell();
	const Audio::ChannelUse *latest = nullptr;
	forEachChannel([&](int channel) {
		const Audio::ChannelUse &use = audio->getChannel(channel);
		if (latest == nullptr || use.order > latest->order)
			latest = &use;
	});
	const double rate = audio->getFormat().rate;
	if (latest == nullptr)
		return startFrame / rate;
	const Uint32 frames = getFrames();
	Uint32 frame = latest->startFrame + latest->mixedFrames;
	if (latest->looping)
		frame %= frames;
	else if (frame > frames)
		frame = frames;
	return frame / rate;
}

double Source::getDuration() const
{
	if (type == TYPE_STATIC)
		return soundData->getDuration();
	MixerLock lock;
	return streamBuffer->getDecoder()->getDuration();
}

Uint32 Source::getFrames() const
{
	return chunk->alen / (Uint32) audio->getFormat().getFrameSize();
}

Uint32 Source::frameAt(double seconds) const
{
	const double frame = seconds * audio->getFormat().rate;
	if (!(frame > 0))
		return 0;
	return frame >= getFrames() ? getFrames() : (Uint32) frame;
}

Mix_Chunk *Source::chunkFrom(Uint32 frame)
{
	if (frame == 0)
		return chunk;
	const Uint32 offset = frame * (Uint32) audio->getFormat().getFrameSize();
	part.allocated = 0;
	part.abuf = chunk->abuf + offset;
	part.alen = chunk->alen - offset;
	part.volume = chunk->volume;
	return &part;
}

bool Source::isStopped() const
{
	MixerLock lock;
	if (type == TYPE_STATIC)
	{
		bool playing = false;
		forEachChannel([&](int) { playing = true; });
		return !playing;
	}
	return stopped;
}

bool Source::isPaused() const
{
	MixerLock lock;
	if (type == TYPE_STREAM)
		return !stopped && paused;
	bool anyPaused = false;
	forEachChannel([&](int channel) { anyPaused = anyPaused || Mix_Paused(channel) != 0; });
	return anyPaused;
}

// A paused source is not stopped, so a stopped one has finished.
bool Source::isFinished() const
{
	return isStopped();
}

void Source::update()
{
}

void Source::setVolume(float volume)
{
	MixerLock lock;
	audio::Source::setVolume(volume);
	forEachChannel([&](int channel) { Mix_Volume(channel, toMixVolume(volume)); });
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
