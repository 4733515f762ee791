#include "modules/sound/lullaby/ModPlugLibrary.h"

#include "common/Exception.h"

#include <dlfcn.h>

namespace kivo
{
namespace sound
{
namespace lullaby
{

const char MOD_PLUG_LIBRARY[] = "libmodplug.so.1";

namespace
{

// Finds one function of the opened library into pointer; throws when the
// library lacks it.
template <typename Function>
void find(void *handle, const char *library, const char *symbol, Function &pointer)
{
	dlerror();
	void *address = dlsym(handle, symbol);
	if (address == nullptr)
		throw Exception("Could not load the tracker library %s: it has no %s", library, symbol);
	pointer = reinterpret_cast<Function>(address);
}

} // anonymous namespace

ModPlugLibrary ModPlugLibrary::open(const char *name)
{
	// Local: its names stay out of the lookups of every other library.
	void *handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
	if (handle == nullptr)
	{
		const char *reason = dlerror();
		throw Exception("Could not load the tracker library %s: %s", name, reason != nullptr ? reason : "not found");
	}
	ModPlugLibrary library;
	try
	{
		find(handle, name, "ModPlug_Load", library.load);
		find(handle, name, "ModPlug_Unload", library.unload);
		find(handle, name, "ModPlug_Read", library.read);
		find(handle, name, "ModPlug_Seek", library.seek);
		find(handle, name, "ModPlug_GetLength", library.getLength);
		find(handle, name, "ModPlug_GetSettings", library.getSettings);
		find(handle, name, "ModPlug_SetSettings", library.setSettings);
		find(handle, name, "ModPlug_SetMasterVolume", library.setMasterVolume);
	}
	catch (const Exception &)
	{
		dlclose(handle);
		throw;
	}
	return library;
}

const ModPlugLibrary &ModPlugLibrary::get()
{
	// A throwing initialisation leaves it uninitialised: the next call opens
	// again. C++ makes the first initialisation safe from several threads.
	static const ModPlugLibrary library = open(MOD_PLUG_LIBRARY);
	return library;
}

} // lullaby
} // sound
} // kivo
