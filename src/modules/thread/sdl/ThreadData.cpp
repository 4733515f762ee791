#include "modules/thread/sdl/ThreadData.h"

namespace kivo
{
namespace thread
{
namespace sdl
{

ThreadData::~ThreadData()
{
	for (const auto &slot : slots)
		slot.second->release();
}

ThreadVariant *ThreadData::getValue(const std::string &slot) const
{
	auto found = slots.find(slot);
	return found != slots.end() ? found->second : nullptr;
}

ThreadVariant *ThreadData::setValue(const std::string &slot, ThreadVariant *v)
{
	ThreadVariant *&stored = slots[slot];
	ThreadVariant *old = stored;
	v->retain();
	stored = v;
	return old;
}

ThreadVariant *ThreadData::takeValue(const std::string &slot)
{
	auto found = slots.find(slot);
	if (found == slots.end())
		return nullptr;
	ThreadVariant *v = found->second;
	slots.erase(found);
	return v;
}

} // sdl
} // thread
} // kivo
