#ifndef KIVO_COMMON_OBJECT_H
#define KIVO_COMMON_OBJECT_H

#include <atomic>

namespace kivo
{

// Base of every engine object and module: an intrusive reference count.
// A new object holds one reference, owned by its creator. The count changes
// atomically, so objects can be shared between threads; the release that
// takes it below 1 deletes the object.
class Object
{
public:
	Object();
	virtual ~Object() = 0;

	void retain();
	void release();
	int getReferenceCount() const;

private:
	Object(const Object &) = delete;
	Object &operator=(const Object &) = delete;

	std::atomic<int> count;
};

} // kivo

#endif // KIVO_COMMON_OBJECT_H
