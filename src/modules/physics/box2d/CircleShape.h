#ifndef KIVO_PHYSICS_BOX2D_CIRCLE_SHAPE_H
#define KIVO_PHYSICS_BOX2D_CIRCLE_SHAPE_H

#include "modules/physics/box2d/Shape.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

class CircleShape : public Shape
{
public:
	// Centre (x, y) in the body frame and radius, in pixels; the radius must
	// be positive (Exception otherwise).
	CircleShape(Body *body, float x, float y, float radius);

	float getRadius() const;
	void getLocalCenter(float &x, float &y) const;
	void getWorldCenter(float &x, float &y) const;
};

} // box2d
} // physics
} // kivo

#endif // KIVO_PHYSICS_BOX2D_CIRCLE_SHAPE_H
