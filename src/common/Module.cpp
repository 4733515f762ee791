/*
 * Pairs a stored slot with the callback that empties it on destruction.
 */
#include "common/Module.h"

#include "common/binding.h"

namespace kivo
{

Module::Module()
	: instanceSlot(nullptr)
	, clearInstanceSlot(nullptr)
{
}

Module::~Module()
{
	// A module never given a slot has nothing to clear.
	if (clearInstanceSlot != nullptr)
	{
		CollectorLock lock;
		clearInstanceSlot(instanceSlot);
	}
}

void Module::setInstanceSlot(void *slot, void (*clear)(void *slot))
{
	instanceSlot = slot;
	clearInstanceSlot = clear;
}

} // kivo
