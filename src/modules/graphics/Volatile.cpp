#include "modules/graphics/Volatile.h"

namespace kivo
{
namespace graphics
{

std::list<Volatile *> Volatile::all;

Volatile::Volatile()
{
	all.push_back(this);
}

Volatile::~Volatile()
{
	all.remove(this);
}

bool Volatile::loadAll()
{
	bool success = true;
	for (auto it = all.begin(); success && it != all.end(); ++it)
		success = (*it)->loadVolatile();
	return success;
}

void Volatile::unloadAll()
{
	for (Volatile *v : all)
		v->unloadVolatile();
}

} // graphics
} // kivo
