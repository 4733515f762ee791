/*
 * Stands in for SDL_mixer's functions: each wrapper looks up the real function of its own name on
 * its first call, keeps the pointer in a local static, and passes its arguments through. The
 * lookups share one library handle, so whichever wrapper runs first opens the library. A failed
 * lookup is kept as null and not tried again. Mix_OpenAudio turns that null into an SDL error,
 * while the others do nothing or return a fixed fallback value.
 */
#include "modules/audio/sdl/MixerLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <string>

namespace kivo
{
namespace audio
{
namespace sdl
{

// The name has no slash, so dlopen goes through the loader's search path. The header's extern
// declaration gives this const external linkage.
const char MIXER_LIBRARY[] = "libSDL_mixer-1.2.so.0";

namespace
{

// Why the library could not be opened; empty once it is open.
std::string openError;

// The library, opened by the first call from any thread; null when it
// cannot be opened.
void *library()
{
	// The static's initialiser runs once even when threads race here, so openError is fully
	// written before a caller gets the handle. The handle is not closed, which keeps the cached
	// function pointers valid.
	static void *const handle = [] {
		// Local: its names and its dependencies' stay out of the lookups of
		// the libraries loaded with the executable.
		void *opened = dlopen(MIXER_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
		if (opened == nullptr)
		{
			// dlerror clears the error as it returns it, so it is called once and its text copied.
			const char *reason = dlerror();
			openError = reason != nullptr ? reason : "not found";
		}
		return opened;
	}();
	return handle;
}

// The library's function of that name; null when the library cannot be
// opened or lacks it.
template <typename Function>
Function find(const char *symbol)
{
	void *handle = library();
	// The null check matters: glibc takes a null handle as RTLD_DEFAULT, and that search could
	// find the wrapper itself, which would then call itself endlessly.
	return handle != nullptr ? reinterpret_cast<Function>(dlsym(handle, symbol)) : nullptr;
}

} // anonymous namespace

} // sdl
} // audio
} // kivo

using kivo::audio::sdl::find;

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize)
{
	static const auto real = find<decltype(&Mix_OpenAudio)>("Mix_OpenAudio");
	if (real == nullptr)
	{
		// find has already run library(), so an empty openError here means the library opened but
		// lacks the function.
		SDL_SetError("Could not load the audio library %s: %s", kivo::audio::sdl::MIXER_LIBRARY,
			kivo::audio::sdl::openError.empty() ? "it has no Mix_OpenAudio" : kivo::audio::sdl::openError.c_str());
		return -1;
	}
	return real(frequency, format, channels, chunksize);
}

void Mix_CloseAudio(void)
{
	static const auto real = find<decltype(&Mix_CloseAudio)>("Mix_CloseAudio");
	if (real != nullptr)
		real();
}

int Mix_QuerySpec(int *frequency, Uint16 *format, int *channels)
{
	static const auto real = find<decltype(&Mix_QuerySpec)>("Mix_QuerySpec");
	// On 0 the three outputs are left unwritten.
	return real != nullptr ? real(frequency, format, channels) : 0;
}

int Mix_AllocateChannels(int numchans)
{
	static const auto real = find<decltype(&Mix_AllocateChannels)>("Mix_AllocateChannels");
	return real != nullptr ? real(numchans) : 0;
}

void Mix_ChannelFinished(void (*channel_finished)(int channel))
{
	static const auto real = find<decltype(&Mix_ChannelFinished)>("Mix_ChannelFinished");
	if (real != nullptr)
		real(channel_finished);
}

void Mix_HookMusic(void (*mix_func)(void *udata, Uint8 *stream, int len), void *arg)
{
	static const auto real = find<decltype(&Mix_HookMusic)>("Mix_HookMusic");
	if (real != nullptr)
		real(mix_func, arg);
}

void Mix_SetPostMix(void (*mix_func)(void *udata, Uint8 *stream, int len), void *arg)
{
	static const auto real = find<decltype(&Mix_SetPostMix)>("Mix_SetPostMix");
	if (real != nullptr)
		real(mix_func, arg);
}

Mix_Chunk *Mix_QuickLoad_RAW(Uint8 *mem, Uint32 len)
{
	static const auto real = find<decltype(&Mix_QuickLoad_RAW)>("Mix_QuickLoad_RAW");
	// Source's constructor throws on this null.
	return real != nullptr ? real(mem, len) : nullptr;
}

void Mix_FreeChunk(Mix_Chunk *chunk)
{
	static const auto real = find<decltype(&Mix_FreeChunk)>("Mix_FreeChunk");
	if (real != nullptr)
		real(chunk);
}

int Mix_PlayChannelTimed(int channel, Mix_Chunk *chunk, int loops, int ticks)
{
	static const auto real = find<decltype(&Mix_PlayChannelTimed)>("Mix_PlayChannelTimed");
	// SDL_mixer's Mix_PlayChannel is a macro over this function; -1 also means no channel was
	// free.
	return real != nullptr ? real(channel, chunk, loops, ticks) : -1;
}

Mix_Chunk *Mix_GetChunk(int channel)
{
	static const auto real = find<decltype(&Mix_GetChunk)>("Mix_GetChunk");
	return real != nullptr ? real(channel) : nullptr;
}

int Mix_Volume(int channel, int volume)
{
	static const auto real = find<decltype(&Mix_Volume)>("Mix_Volume");
	return real != nullptr ? real(channel, volume) : 0;
}

void Mix_Pause(int channel)
{
	static const auto real = find<decltype(&Mix_Pause)>("Mix_Pause");
	if (real != nullptr)
		real(channel);
}

void Mix_Resume(int channel)
{
	static const auto real = find<decltype(&Mix_Resume)>("Mix_Resume");
	if (real != nullptr)
		real(channel);
}

int Mix_Paused(int channel)
{
	static const auto real = find<decltype(&Mix_Paused)>("Mix_Paused");
	return real != nullptr ? real(channel) : 0;
}

int Mix_HaltChannel(int channel)
{
	static const auto real = find<decltype(&Mix_HaltChannel)>("Mix_HaltChannel");
	return real != nullptr ? real(channel) : 0;
}
