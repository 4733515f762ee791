/*
 * Computes a convex hull by sorting the points around an anchor and scanning them once. The call
 * operator fills points, picks the anchor and sorts with GSPoint2DCompare, which reads the anchor
 * through a pointer; graham_scan then relies on that order and writes the result.
 */
#include "modules/physics/ConvexHull.h"

#include <algorithm>
#include <cmath>
#include <deque>

static const double EPSILON = 1e-12;
static const double DEGREES = 57.29577951308232;

bool GrahamScanConvexHull::operator()(const std::vector<point2d> &in, std::vector<point2d> &out)
{
	out.clear();
	if (in.size() <= 3)
	{
		out = in;
		return true;
	}

	size_t anchorIndex = 0;
	for (size_t i = 0; i < in.size(); i++)
	{
		points.push_back(gs_point2d(in[i].x, in[i].y, 0.0));
		const gs_point2d &a = points[anchorIndex];
		if (in[i].y < a.y || (in[i].y == a.y && in[i].x < a.x))
			anchorIndex = i;
	}
	// The anchor moves to the front and the sort below starts after it, so graham_scan finds it at
	// points[0].
	std::swap(points[0], points[anchorIndex]);
	anchor = points[0];

	for (size_t j = 1; j < points.size(); j++)
		points[j].angle = cartesian_angle(points[j].x - anchor.x, points[j].y - anchor.y);
	std::stable_sort(points.begin() + 1, points.end(), GSPoint2DCompare(&anchor));
	graham_scan(out);
	return true;
}

void GrahamScanConvexHull::graham_scan(std::vector<point2d> &out)
{
	std::deque<gs_point2d> queue;
	queue.push_front(points[0]);
	queue.push_front(points[1]);
	size_t i = 2;
	while (i < points.size())
	{
		// With only one point left there is no edge to test, so the next point is taken; this also
		// keeps the loop advancing after pops.
		if (queue.size() < 2)
			queue.push_front(points[i++]);
		else if (orientation(queue[1], queue[0], points[i]) == 1)
			queue.push_front(points[i++]);
		else
			queue.pop_front();
	}
	// The newest point is at the front, so the counterclockwise scan comes out reversed: the unit
	// square gives (0,1), (1,1), (1,0), (0,0).
	for (const gs_point2d &p : queue)
		out.push_back(point2d(p.x, p.y));
}

double GrahamScanConvexHull::cartesian_angle(double x, double y)
{
	if (x > 0.0 && y > 0.0)
		return std::atan(y / x) * DEGREES;
	// Each quadrant measures from the axis that starts it: (-1, 1) gives atan(1), 45 degrees, plus
	// 90, so 135.
	if (x < 0.0 && y > 0.0)
		return std::atan(-x / y) * DEGREES + 90.0;
	if (x < 0.0 && y < 0.0)
		return std::atan(y / x) * DEGREES + 180.0;
	if (x > 0.0 && y < 0.0)
		return std::atan(-x / y) * DEGREES + 270.0;
	if (x == 0.0 && y > 0.0)
		return 90.0;
	if (x < 0.0 && y == 0.0)
		return 180.0;
	if (x == 0.0 && y < 0.0)
		return 270.0;
	// The positive x axis ends here, and so does a zero offset, such as a double of the anchor.
	return 0.0;
}

int GrahamScanConvexHull::orientation(const gs_point2d &p1, const gs_point2d &p2, const gs_point2d &p3)
{
	return orientation(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
}

int GrahamScanConvexHull::orientation(double x1, double y1, double x2, double y2, double px, double py)
{
	// The cross product of p1 to p2 and p1 to p: for (0,0), (1,0), (1,1) it is 1, a left turn.
	double v = (x2 - x1) * (py - y1) - (px - x1) * (y2 - y1);
	if (is_equal(v, 0.0, EPSILON))
		return 0;
	return v < 0.0 ? -1 : 1;
}

bool GrahamScanConvexHull::is_equal(double v1, const double &v2, double epsilon)
{
	double d = v1 - v2;
	return -epsilon <= d && d <= epsilon;
}

bool GSPoint2DCompare::operator()(const gs_point2d &p1, const gs_point2d &p2)
{
	if (p1.angle < p2.angle)
		return true;
	if (p1.angle > p2.angle)
		return false;
	if (is_equal(p1, p2))
		return false;
	return lay_distance(anchor->x, anchor->y, p1.x, p1.y) < lay_distance(anchor->x, anchor->y, p2.x, p2.y);
}

bool GSPoint2DCompare::is_equal(gs_point2d p1, gs_point2d p2)
{
	return GrahamScanConvexHull::is_equal(p1.x, p2.x, EPSILON) && GrahamScanConvexHull::is_equal(p1.y, p2.y, EPSILON);
}

double GSPoint2DCompare::lay_distance(const double &x1, const double &y1, const double &x2, const double &y2)
{
	double dx = x1 - x2;
	double dy = y1 - y2;
	// The square is enough for ordering distances and needs no root.
	return dx * dx + dy * dy;
}
