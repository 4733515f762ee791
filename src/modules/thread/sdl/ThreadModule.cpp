#include "modules/thread/sdl/ThreadModule.h"

#include "common/Exception.h"
#include "common/binding.h"
#include "modules/thread/sdl/MutexLock.h"

#include <new>

namespace kivo
{
namespace thread
{
namespace sdl
{

ThreadModule::ThreadModule()
	: names(SDL_CreateMutex())
	, mainThread(nullptr)
{
	if (names == nullptr)
		throw Exception("Could not create the thread name lock.");
	try
	{
		mainThread = newThread("main", nullptr, 0, std::string());
	}
	catch (...)
	{
		SDL_DestroyMutex(names);
		throw;
	}
}

ThreadModule::~ThreadModule()
{
	joinFinished();
	SDL_DestroyMutex(names);
}

const char *ThreadModule::getName() const
{
	return "kivo.thread.sdl";
}

Thread *ThreadModule::newThread(const std::string &name, const char *code, size_t length, const std::string &chunkname)
{
	joinFinished();
	MutexLock lock(names);
	if (threads.count(name) != 0)
		return nullptr;
	Thread *t = new Thread(this, name, code, length, chunkname);
	try
	{
		threads[name] = t;
	}
	catch (...)
	{
		t->release();
		throw;
	}
	return t;
}

Thread *ThreadModule::getThread(const std::string &name)
{
	CollectorLock collector;
	MutexLock lock(names);
	auto found = threads.find(name);
	if (found == threads.end())
		return nullptr;
	found->second->retain();
	return found->second;
}

Thread *ThreadModule::getMainThread() const
{
	return mainThread;
}

unsigned ThreadModule::getThreadCount()
{
	MutexLock lock(names);
	return (unsigned) threads.size();
}

unsigned ThreadModule::getThreads(Thread **out, unsigned capacity)
{
	CollectorLock collector;
	MutexLock lock(names);
	unsigned i = 0;
	for (auto it = threads.begin(); it != threads.end() && i < capacity; ++it, i++)
	{
		it->second->retain();
		out[i] = it->second;
	}
	return (unsigned) threads.size();
}

void ThreadModule::unregister(const std::string &name)
{
	MutexLock lock(names);
	threads.erase(name);
}

void ThreadModule::adoptFinished(SDL_Thread *handle)
{
	MutexLock lock(names);
	// Called from a destructor: out of memory, the system thread is left
	// unjoined rather than the process ended.
	try
	{
		finished.push_back(handle);
	}
	catch (const std::bad_alloc &)
	{
	}
}

void ThreadModule::abandonState(lua_State *L)
{
	MutexLock lock(names);
	// Out of memory, the state is lost track of instead.
	try
	{
		abandoned.push_back(L);
	}
	catch (const std::bad_alloc &)
	{
	}
}

// The adopted threads have released their last reference and only return
// from their entry function: joining them is quick.
void ThreadModule::joinFinished()
{
	std::vector<SDL_Thread *> joining;
	{
		MutexLock lock(names);
		joining.swap(finished);
	}
	for (SDL_Thread *handle : joining)
		SDL_WaitThread(handle, nullptr);
}

} // sdl
} // thread
} // kivo
