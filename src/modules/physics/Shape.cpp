/*
 * Translates between shape kinds and their names, with a single map for both directions; a new
 * kind needs an entry in the table to have a name.
 */
#include "modules/physics/Shape.h"

namespace kivo
{
namespace physics
{

bool Shape::getConstant(Type in, const char *&out)
{
	return types.find(in, out);
}

bool Shape::getConstant(const char *in, Type &out)
{
	return types.find(in, out);
}

const StringMap<Shape::Type, Shape::SHAPE_MAX_ENUM>::Entry Shape::typeEntries[] = {
	{"circle", SHAPE_CIRCLE},
	{"polygon", SHAPE_POLYGON},
};

const StringMap<Shape::Type, Shape::SHAPE_MAX_ENUM> Shape::types(Shape::typeEntries, sizeof(Shape::typeEntries));

} // physics
} // kivo
