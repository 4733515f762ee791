#ifndef KIVO_THREAD_THREAD_MODULE_H
#define KIVO_THREAD_THREAD_MODULE_H

#include "common/Module.h"

#include <string>

namespace kivo
{
namespace thread
{

// The thread module: named threads, each running Lua code in a state of its
// own, that exchange values through message slots.
class ThreadModule : public Module
{
public:
	virtual ~ThreadModule() {}

	// Frees a thread's name; called by the thread as it is destroyed.
	virtual void unregister(const std::string &name) = 0;
};

} // thread
} // kivo

#endif // KIVO_THREAD_THREAD_MODULE_H
