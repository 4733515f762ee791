#ifndef KIVO_GRAPHICS_VOLATILE_H
#define KIVO_GRAPHICS_VOLATILE_H

#include <list>

namespace kivo
{
namespace graphics
{

// An object whose screen-side resources can be dropped and rebuilt. Every
// live one is listed, in the order it was made, so all of them can be
// rebuilt together.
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

	// Not locked: objects with screen resources live on the graphics thread.
	static std::list<Volatile *> all;
};

} // graphics
} // kivo

#endif // KIVO_GRAPHICS_VOLATILE_H
