#ifndef KIVO_AUDIO_SDL_MIXER_LOCK_H
#define KIVO_AUDIO_SDL_MIXER_LOCK_H

#include <SDL.h>

namespace kivo
{
namespace audio
{
namespace sdl
{

// Holds SDL's audio lock for the length of a scope. The mixer thread runs
// every callback (channels, the music hook, the post-mix) under it, so state
// those callbacks read is changed only while it is held. SDL's lock is
// recursive: SDL_mixer's own calls take it again inside.
class MixerLock
{
public:
	MixerLock() { SDL_LockAudio(); }

	~MixerLock() { SDL_UnlockAudio(); }

private:
	MixerLock(const MixerLock &) = delete;
	MixerLock &operator=(const MixerLock &) = delete;
};

} // sdl
} // audio
} // kivo

#endif // KIVO_AUDIO_SDL_MIXER_LOCK_H
