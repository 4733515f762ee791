#ifndef KIVO_PHYSICS_PHYSICS_H
#define KIVO_PHYSICS_PHYSICS_H

#include "common/Module.h"

namespace kivo
{
namespace physics
{

// The physics module: a factory of worlds and of what lives in them. Every
// simulation object belongs to a world, so the module itself has no state.
class Physics : public Module
{
public:
	virtual ~Physics() {}
};

} // physics
} // kivo

#endif // KIVO_PHYSICS_PHYSICS_H
