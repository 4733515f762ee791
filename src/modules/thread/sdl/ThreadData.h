#ifndef KIVO_THREAD_SDL_THREAD_DATA_H
#define KIVO_THREAD_SDL_THREAD_DATA_H

#include "modules/thread/sdl/ThreadVariant.h"

#include <map>
#include <string>

namespace kivo
{
namespace thread
{
namespace sdl
{

// The message slots of one thread: slot name to value, each slot holding one
// reference on its variant. The caller holds the thread's mutex; variants
// taken out are released after it has been unlocked.
class ThreadData
{
public:
	ThreadData() {}
	// Releases every value still in a slot.
	~ThreadData();

	// The slot's value (no reference taken), or null.
	ThreadVariant *getValue(const std::string &slot) const;
	// Stores v, retained, in the slot; returns the value it replaced with
	// the slot's reference, or null. Throws (storing nothing) when out of
	// memory.
	ThreadVariant *setValue(const std::string &slot, ThreadVariant *v);
	// Empties the slot; returns its value with the slot's reference, or null.
	ThreadVariant *takeValue(const std::string &slot);

private:
	ThreadData(const ThreadData &) = delete;
	ThreadData &operator=(const ThreadData &) = delete;

	std::map<std::string, ThreadVariant *> slots;
};

} // sdl
} // thread
} // kivo

#endif // KIVO_THREAD_SDL_THREAD_DATA_H
