#ifndef KIVO_GRAPHICS_VOLATILE_H
#define KIVO_GRAPHICS_VOLATILE_H

#include <list>
#include <mutex>

namespace kivo
{
namespace graphics
{

// An object whose screen-side resources can be dropped and rebuilt. Every
// live one is listed, in the order it was made, so all of them can be
// rebuilt together.
//
// Objects may be made and destroyed on any thread: the list is locked, and
// joining or leaving it takes constant time. loadAll and unloadAll hold the
// lock while they run, so loadVolatile and unloadVolatile must not make or
// destroy a Volatile.
class Volatile
{
public:
	Volatile();
	virtual ~Volatile();

	// Rebuilds the resources; false on failure.
	virtual bool loadVolatile() = 0;
	virtual void unloadVolatile() = 0;

	// Loads every object in order and stops at the first that fails; true
	// when none failed.
	static bool loadAll();
	static void unloadAll();

private:
	Volatile(const Volatile &) = delete;
	Volatile &operator=(const Volatile &) = delete;

	typedef std::list<Volatile *> Registry;

	static std::mutex lock;
	static Registry all;
	// This object's place in all.
	Registry::iterator entry;
};

} // graphics
} // kivo

#endif // KIVO_GRAPHICS_VOLATILE_H
