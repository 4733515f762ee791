#ifndef KIVO_AUDIO_SDL_MIXER_LIBRARY_H
#define KIVO_AUDIO_SDL_MIXER_LIBRARY_H

// SDL_mixer, opened when the audio module first calls it rather than when
// the process starts. Debian's SDL_mixer brings some forty libraries with
// it (FluidSynth with GLib, SDL 2, JACK, OpenAL and PulseAudio; libmikmod,
// FLAC, libmad), whose loading and symbol binding cost some 20 million
// instructions on the handheld's core at every start, also in games with
// the audio module switched off and in `kivo --version`.
//
// The executable is not linked with SDL_mixer: MixerLibrary.cpp defines each
// Mix_ function the audio module calls, with SDL_mixer.h's own declaration,
// and passes the call to the library's function of that name, found once.
// A Mix_ function that the audio module starts to call needs its line
// there (the link fails without it). When the library cannot be opened,
// Mix_OpenAudio fails with the SDL error "Could not load the audio library
// <name>: <reason>", so the audio module falls back to silence as for a
// missing device; the other functions then do nothing.

namespace kivo
{
namespace audio
{
namespace sdl
{

// The library's file name, the one its Debian package (libsdl-mixer1.2)
// holds.
extern const char MIXER_LIBRARY[];

} // sdl
} // audio
} // kivo

#endif // KIVO_AUDIO_SDL_MIXER_LIBRARY_H
