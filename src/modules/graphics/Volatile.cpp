/*
 * Keeps the locked list of live objects and walks it to load or unload them together.
 */
#include "modules/graphics/Volatile.h"

namespace kivo
{
namespace graphics
{

std::mutex Volatile::lock;
Volatile::Registry Volatile::all;

Volatile::Volatile()
{
	std::lock_guard<std::mutex> guard(lock);
	// List iterators stay valid while other entries come and go, so the destructor can erase this
	// one without a search.
	entry = all.insert(all.end(), this);
}

Volatile::~Volatile()
{
	std::lock_guard<std::mutex> guard(lock);
	all.erase(entry);
}

bool Volatile::loadAll()
{
	std::lock_guard<std::mutex> guard(lock);
	bool success = true;
	for (auto it = all.begin(); success && it != all.end(); ++it)
		success = (*it)->loadVolatile();
	return success;
}

void Volatile::unloadAll()
{
	std::lock_guard<std::mutex> guard(lock);
	for (Volatile *v : all)
		v->unloadVolatile();
}

} // graphics
} // kivo
