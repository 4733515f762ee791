/*
 * Translates between joint kinds and their names through one map that serves both directions.
 * JOINT_INVALID has no entry in the table.
 */
#include "modules/physics/Joint.h"

namespace kivo
{
namespace physics
{

bool Joint::getConstant(const char *in, Type &out)
{
	return types.find(in, out);
}

bool Joint::getConstant(Type in, const char *&out)
{
	return types.find(in, out);
}

const StringMap<Joint::Type, Joint::JOINT_MAX_ENUM>::Entry Joint::typeEntries[] = {
	{"distance", JOINT_DISTANCE},
	{"revolute", JOINT_REVOLUTE},
	{"prismatic", JOINT_PRISMATIC},
	{"mouse", JOINT_MOUSE},
	{"pulley", JOINT_PULLEY},
	{"gear", JOINT_GEAR},
};

// The map is given the table's size in bytes, and is defined after the table it is built from.
const StringMap<Joint::Type, Joint::JOINT_MAX_ENUM> Joint::types(Joint::typeEntries, sizeof(Joint::typeEntries));

} // physics
} // kivo
