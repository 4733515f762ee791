#ifndef KIVO_PHYSICS_JOINT_H
#define KIVO_PHYSICS_JOINT_H

#include "common/Object.h"
#include "common/StringMap.h"

namespace kivo
{
namespace physics
{

// Root of the joint classes: the kinds of joint and their names.
class Joint : public Object
{
public:
	enum Type
	{
		JOINT_INVALID,
		JOINT_DISTANCE,
		JOINT_REVOLUTE,
		JOINT_PRISMATIC,
		JOINT_MOUSE,
		JOINT_PULLEY,
		JOINT_GEAR,
		JOINT_MAX_ENUM
	};

	virtual ~Joint() {}

	static bool getConstant(const char *in, Type &out);
	static bool getConstant(Type in, const char *&out);

private:
	static const StringMap<Type, JOINT_MAX_ENUM>::Entry typeEntries[];
	static const StringMap<Type, JOINT_MAX_ENUM> types;
};

} // physics
} // kivo

#endif // KIVO_PHYSICS_JOINT_H
