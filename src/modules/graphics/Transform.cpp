/*
 * Composes moves, turns and scales into one affine map, then applies it to points or folds it into
 * a draw's own position, turn and scales.
 */
#include "modules/graphics/Transform.h"

#include <algorithm>
#include <cmath>

namespace kivo
{
namespace graphics
{

Transform::Transform()
	: a(1)
	, b(0)
	, c(0)
	, d(1)
	, e(0)
	, f(0)
{
}

void Transform::translate(double dx, double dy)
{
	// The move passes through the linear part first: after scale(2, 2), translate(3, 0) adds 6 to
	// e.
	e += a * dx + c * dy;
	f += b * dx + d * dy;
}

void Transform::rotate(double angle)
{
	double cosine = std::cos(angle), sine = std::sin(angle);
	// Each old value feeds two new ones, so all four are worked out before any is stored.
	double na = a * cosine + c * sine;
	double nb = b * cosine + d * sine;
	double nc = c * cosine - a * sine;
	double nd = d * cosine - b * sine;
	a = na;
	b = nb;
	c = nc;
	d = nd;
}

void Transform::scale(double sx, double sy)
{
	a *= sx;
	b *= sx;
	c *= sy;
	d *= sy;
}

void Transform::apply(double x, double y, double &outX, double &outY) const
{
	outX = a * x + c * y + e;
	outY = b * x + d * y + f;
}

double Transform::getStretch() const
{
	return std::max(std::hypot(a, b), std::hypot(c, d));
}

void Transform::placeMapped(float &x, float &y, float &angle, float &sx, float &sy) const
{
	double px = 0, py = 0;
	apply(x, y, px, py);
	x = (float) px;
	y = (float) py;

	if (a == d && b == -c)
	{
		// A turn with one scale for both axes.
		double k = std::hypot(a, b);
		if (b != 0)
			angle = (float) (angle + std::atan2(b, a));
		sx = (float) (sx * k);
		sy = (float) (sy * k);
		return;
	}
	// Axis scales fit an unturned draw exactly, signs included: a map of scale(2, -3) turns scales
	// 1 and 1 into 2 and -3.
	if (b == 0 && c == 0 && angle == 0)
	{
		sx = (float) (sx * a);
		sy = (float) (sy * d);
		return;
	}

	// The linear part times the draw's turn, then its scales: the columns
	// are where the draw's own x and y axes go.
	double cosine = std::cos((double) angle), sine = std::sin((double) angle);
	double xa = (a * cosine + c * sine) * sx;
	double xb = (b * cosine + d * sine) * sx;
	double ya = (c * cosine - a * sine) * sy;
	double yb = (d * cosine - b * sine) * sy;
	double length = std::hypot(xa, xb);
	// The draw's x axis shrinks to a point, leaving no direction to measure and a division by zero
	// below.
	if (length == 0)
	{
		sx = 0;
		sy = 0;
		return;
	}
	angle = (float) std::atan2(xb, xa);
	sx = (float) length;
	// The determinant over the x length is the y axis's extent square to x; its sign keeps
	// mirroring. Axes (2, 0) and (1, 3) give 6 / 2 = 3, dropping the sideways 1.
	sy = (float) ((xa * yb - xb * ya) / length);
}

} // graphics
} // kivo
