#ifndef KIVO_PHYSICS_CONVEX_HULL_H
#define KIVO_PHYSICS_CONVEX_HULL_H

#include <vector>

// Convex hulls by Graham scan, in double precision. Every equality test
// allows 1e-12; angles are in degrees.

struct point2d
{
	point2d(double x, double y)
		: x(x)
		, y(y)
	{
	}
	double x, y;
};

struct gs_point2d
{
	gs_point2d(double x, double y, double angle)
		: x(x)
		, y(y)
		, angle(angle)
	{
	}
	double x, y;
	// The polar angle around the anchor, degrees.
	double angle;
};

class ConvexHull
{
public:
	virtual ~ConvexHull() {}
	// Fills out with the hull of in; returns whether it could.
	virtual bool operator()(const std::vector<point2d> &in, std::vector<point2d> &out) = 0;
};

// The hull runs clockwise (y up) from the point with the largest angle
// around the anchor (least y, then least x) back to the anchor, which comes
// last. Points inside, on an edge, or doubled are dropped. Three points or
// fewer are copied unchanged. One instance serves one computation.
class GrahamScanConvexHull : public ConvexHull
{
public:
	bool operator()(const std::vector<point2d> &in, std::vector<point2d> &out) override;

	static double cartesian_angle(double x, double y);
	// +1 when p3 lies to the left of the line p1 to p2 (y up), -1 to the
	// right, 0 on it.
	static int orientation(const gs_point2d &p1, const gs_point2d &p2, const gs_point2d &p3);
	static int orientation(double x1, double y1, double x2, double y2, double px, double py);
	static bool is_equal(double v1, const double &v2, double epsilon);

private:
	void graham_scan(std::vector<point2d> &out);

	std::vector<gs_point2d> points;
	gs_point2d anchor{0.0, 0.0, 0.0};
};

// The scan's order: by angle around the anchor, then nearer first.
class GSPoint2DCompare
{
public:
	explicit GSPoint2DCompare(gs_point2d *anchor)
		: anchor(anchor)
	{
	}
	bool operator()(const gs_point2d &p1, const gs_point2d &p2);

private:
	bool is_equal(gs_point2d p1, gs_point2d p2);
	double lay_distance(const double &x1, const double &y1, const double &x2, const double &y2);

	gs_point2d *anchor;
};

#endif // KIVO_PHYSICS_CONVEX_HULL_H
