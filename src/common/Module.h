#ifndef KIVO_COMMON_MODULE_H
#define KIVO_COMMON_MODULE_H

#include "common/Object.h"

namespace kivo
{

// An engine subsystem with one process-wide instance, shared by every Lua
// state that opens it.
class Module : public Object
{
public:
	Module();
	// Empties the instance slot given to setInstanceSlot, under the collector
	// lock, so the module's next opening makes a new instance.
	virtual ~Module();

	// The implementation name, such as "kivo.filesystem.physfs"; also the name
	// of the metatable of the module's registry entry.
	virtual const char *getName() const = 0;

	// Remembers where the module's process-wide pointer lives: clear(slot)
	// empties it when the module is destroyed.
	void setInstanceSlot(void *slot, void (*clear)(void *slot));

private:
	void *instanceSlot;
	void (*clearInstanceSlot)(void *slot);
};

} // kivo

#endif // KIVO_COMMON_MODULE_H
