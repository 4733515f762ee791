#ifndef KIVO_PHYSICS_SHAPE_H
#define KIVO_PHYSICS_SHAPE_H

#include "common/Object.h"
#include "common/StringMap.h"

namespace kivo
{
namespace physics
{

// Root of the shape classes; owns the names of the shape kinds.
class Shape : public Object
{
public:
	enum Type
	{
		SHAPE_INVALID,
		SHAPE_CIRCLE,
		SHAPE_POLYGON,
		SHAPE_MAX_ENUM
	};

	virtual ~Shape() {}

	static bool getConstant(Type in, const char *&out);
	static bool getConstant(const char *in, Type &out);

private:
	static const StringMap<Type, SHAPE_MAX_ENUM>::Entry typeEntries[];
	static const StringMap<Type, SHAPE_MAX_ENUM> types;
};

} // physics
} // kivo

#endif // KIVO_PHYSICS_SHAPE_H
