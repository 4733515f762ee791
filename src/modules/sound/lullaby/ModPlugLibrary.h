#ifndef KIVO_SOUND_LULLABY_MOD_PLUG_LIBRARY_H
#define KIVO_SOUND_LULLABY_MOD_PLUG_LIBRARY_H

// libmodplug, opened when the first tracker module is decoded rather than
// when the process starts: its start-up builds its mixing tables with cos
// and sin, some 130 million instructions on the handheld's core without a
// floating point unit, which a game that never plays a module would pay at
// every start. The functions the tracker decoder calls are found in the
// library once, by name, and kept here.

#include <libmodplug/modplug.h>

namespace kivo
{
namespace sound
{
namespace lullaby
{

// The library's file name, the one its Debian package (libmodplug1) holds.
extern const char MOD_PLUG_LIBRARY[];

struct ModPlugLibrary
{
	ModPlugFile *(*load)(const void *data, int size);
	void (*unload)(ModPlugFile *file);
	int (*read)(ModPlugFile *file, void *buffer, int size);
	void (*seek)(ModPlugFile *file, int milliseconds);
	// The module's length in milliseconds.
	int (*getLength)(ModPlugFile *file);
	void (*getSettings)(ModPlug_Settings *settings);
	void (*setSettings)(const ModPlug_Settings *settings);
	void (*setMasterVolume)(ModPlugFile *file, unsigned int volume);

	// The library named MOD_PLUG_LIBRARY, opened on the first call from any
	// thread. Throws Exception "Could not load the tracker library <name>:
	// <reason>" when it cannot be opened or lacks a function; the next call
	// tries again.
	static const ModPlugLibrary &get();

	// Opens the library of that file name and finds its functions; throws
	// the Exception above. The library stays open for the process's life.
	static ModPlugLibrary open(const char *name);
};

} // lullaby
} // sound
} // kivo

#endif // KIVO_SOUND_LULLABY_MOD_PLUG_LIBRARY_H
