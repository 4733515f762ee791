#ifndef KIVO_COMMON_STRONG_REF_H
#define KIVO_COMMON_STRONG_REF_H

namespace kivo
{

// Holds one reference on an Object for the length of a scope, so engine code
// that throws still releases what it made.
template <typename T>
class StrongRef
{
public:
	// Takes over a reference the caller already holds (a new object's).
	explicit StrongRef(T *object = nullptr)
		: object(object)
	{
	}

	~StrongRef()
	{
		if (object != nullptr)
			object->release();
	}

	T *get() const { return object; }

	T *operator->() const { return object; }

	// Hands the reference back to the caller.
	T *take()
	{
		T *taken = object;
		object = nullptr;
		return taken;
	}

private:
	StrongRef(const StrongRef &) = delete;
	StrongRef &operator=(const StrongRef &) = delete;

	T *object;
};

} // kivo

#endif // KIVO_COMMON_STRONG_REF_H
