#ifndef KIVO_GRAPHICS_TRANSFORM_H
#define KIVO_GRAPHICS_TRANSFORM_H

namespace kivo
{
namespace graphics
{

// The transform every drawing call goes through: an affine map of the plane
// in double precision, x' = a·x + c·y + e, y' = b·x + d·y + f, on a y-down
// screen. translate, rotate and scale compose on the right, as a matrix
// product does, so each one acts in the coordinates the calls before it set
// up. A positive angle turns clockwise on screen, as draw's angle does.
class Transform
{
public:
	// The identity.
	Transform();

	void translate(double dx, double dy);
	void rotate(double angle);
	void scale(double sx, double sy);

	// Whether the map only moves: its linear part is exactly the identity.
	bool isTranslation() const { return a == 1 && b == 0 && c == 0 && d == 1; }
	double getTranslateX() const { return e; }
	double getTranslateY() const { return f; }

	void apply(double x, double y, double &outX, double &outY) const;

	// The larger factor by which the map stretches a length; 1 for a
	// translation.
	double getStretch() const;

	// A draw at (x, y) turned by angle and scaled by sx and sy about its
	// origin point, with this map after it: the origin point goes where the
	// map sends (x, y), and the turn and scales become those of the map's
	// linear part times the draw's own. A translation changes only x and y
	// (the turn and scales stay exactly as given), a turn with one scale for
	// both axes adds its angle and multiplies both scales, an axis scale on
	// an unturned draw multiplies each scale; other maps keep the turn of
	// the draw's x axis and both its lengths' stretch, and drop the shear
	// that a scale of two factors followed by a turn would add.
	void place(float &x, float &y, float &angle, float &sx, float &sy) const
	{
		if (!isTranslation())
		{
			placeMapped(x, y, angle, sx, sy);
			return;
		}
		x = (float) (x + e);
		y = (float) (y + f);
	}

private:
	// place for a map that turns or scales.
	void placeMapped(float &x, float &y, float &angle, float &sx, float &sy) const;

	double a, b, c, d, e, f;
};

} // graphics
} // kivo

#endif // KIVO_GRAPHICS_TRANSFORM_H
