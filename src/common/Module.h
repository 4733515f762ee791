#ifndef KIVO_COMMON_MODULE_H
#define KIVO_COMMON_MODULE_H

#include "common/Object.h"

namespace kivo
{

// An engine subsystem with one process-wide instance.
class Module : public Object
{
public:
	virtual ~Module() {}

	// The implementation name, such as "kivo.filesystem.physfs"; also the name
	// of the metatable of the module's registry entry.
	virtual const char *getName() const = 0;
};

} // kivo

#endif // KIVO_COMMON_MODULE_H
