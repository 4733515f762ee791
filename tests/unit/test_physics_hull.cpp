/*
 * Checks the convex hull scan with its angle and orientation helpers, and World's conversion
 * between game units and Box2D's meters. Hull tests run points through hullOf and compare with
 * expectPoints, where order counts as well as position. World tests check lengths divided or
 * multiplied by the current meter and release the world by hand; bad boxes and meters are expected
 * to throw.
 */
#include "common/Exception.h"
#include "modules/physics/ConvexHull.h"
#include "modules/physics/box2d/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

std::vector<point2d> hullOf(const std::vector<point2d> &in)
{
	GrahamScanConvexHull scan;
	std::vector<point2d> out;
	EXPECT_TRUE(scan(in, out));
	return out;
}

void expectPoints(const std::vector<point2d> &actual, const std::vector<point2d> &expected)
{
	// Stops here on a different size, as the loop would index past the end of a shorter result.
	ASSERT_EQ(actual.size(), expected.size());
	for (size_t i = 0; i < expected.size(); i++)
	{
		EXPECT_DOUBLE_EQ(actual[i].x, expected[i].x) << "point " << i;
		EXPECT_DOUBLE_EQ(actual[i].y, expected[i].y) << "point " << i;
	}
}

TEST(PhysicsHull, DropsInnerPointsAndEndsAtTheAnchor)
{
	const std::vector<point2d> square = {{0, 100}, {100, 100}, {100, 0}, {0, 0}};
	expectPoints(hullOf({{50, 50}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}), square);
	expectPoints(hullOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), square);
	// A point in the middle of an edge, and a doubled corner.
	expectPoints(hullOf({{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}, {100, 100}}), square);
}

TEST(PhysicsHull, ThreePointsOrFewerComeBackUnchanged)
{
	const std::vector<std::vector<point2d>> cases = {
		{},
		{{5, 5}},
		{{3, 1}, {-2, 4}},
		{{0, 0}, {0, 100}, {100, 0}},
		{{1, 1}, {1, 1}, {1, 1}},
	};
	for (const auto &in : cases)
		expectPoints(hullOf(in), in);
}

TEST(PhysicsHull, CollinearAndCoincidentPointsLeaveTwo)
{
	EXPECT_EQ(hullOf({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).size(), 2u);
	EXPECT_EQ(hullOf({{4, 4}, {4, 4}, {4, 4}, {4, 4}}).size(), 2u);
}

TEST(PhysicsHull, AnglesInDegrees)
{
	// Angles run from 0 up to 360, so (1, -1) gives 315 rather than -45, and the origin gives 0.
	const struct
	{
		double x, y, degrees;
	} cases[] = {
		{1, 1, 45},
		{-1, 1, 135},
		{-1, -1, 225},
		{1, -1, 315},
		{0, 1, 90},
		{-1, 0, 180},
		{0, -1, 270},
		{0, 0, 0},
		{5, 0, 0},
	};
	for (const auto &c : cases)
		EXPECT_NEAR(GrahamScanConvexHull::cartesian_angle(c.x, c.y), c.degrees, 1e-9) << c.x << ", " << c.y;
}

TEST(PhysicsHull, Orientation)
{
	// Follows the sign of the cross product taken from the first point: (1, 0) by (1, 1) is 1 * 1
	// - 0 * 1 = 1, a left turn with y up.
	EXPECT_EQ(GrahamScanConvexHull::orientation(0, 0, 1, 0, 1, 1), 1);
	EXPECT_EQ(GrahamScanConvexHull::orientation(0, 0, 1, 1, 1, 0), -1);
	EXPECT_EQ(GrahamScanConvexHull::orientation(0, 0, 1, 1, 2, 2), 0);
}

using kivo::physics::box2d::World;

b2AABB box(float lx, float ly, float ux, float uy)
{
	b2AABB b;
	b.lowerBound.Set(lx, ly);
	b.upperBound.Set(ux, uy);
	return b;
}

TEST(PhysicsUnits, ConvertThroughTheCurrentMeter)
{
	// At 30 units to the meter, gravity 300 becomes 10 and a length of 90 becomes 3; after
	// setMeter(60), 1 scales up to 60.
	World *w = new World(box(-100, -100, 100, 100), b2Vec2(0, 300), true, 30);
	EXPECT_FLOAT_EQ(w->scaleDown(90.0f), 3.0f);
	EXPECT_FLOAT_EQ(w->scaleUp(3.0f), 90.0f);
	b2AABB down = w->scaleDown(box(-30, -60, 90, 120));
	EXPECT_FLOAT_EQ(down.lowerBound.x, -1.0f);
	EXPECT_FLOAT_EQ(down.lowerBound.y, -2.0f);
	EXPECT_FLOAT_EQ(down.upperBound.x, 3.0f);
	EXPECT_FLOAT_EQ(down.upperBound.y, 4.0f);
	EXPECT_FLOAT_EQ(w->getWorld()->GetGravity().y, 10.0f);
	w->setMeter(60);
	b2Vec2 up = w->scaleUp(b2Vec2(1.0f, -0.5f));
	EXPECT_FLOAT_EQ(up.x, 60.0f);
	EXPECT_FLOAT_EQ(up.y, -30.0f);
	// This test adds no body; the one counted comes with the world.
	EXPECT_EQ(w->getBodyCount(), 1);
	w->release();
}

TEST(PhysicsUnits, RefusedMetersAndBoxes)
{
	EXPECT_THROW(new World(box(-1, -1, 1, 1), b2Vec2(0, 0), true, 0), kivo::Exception);
	// This box is backwards in x, and the next has no height.
	EXPECT_THROW(new World(box(1, -1, -1, 1), b2Vec2(0, 0), true, 30), kivo::Exception);
	EXPECT_THROW(new World(box(-1, 1, 1, 1), b2Vec2(0, 0), true, 30), kivo::Exception);
	World *w = new World(box(-1, -1, 1, 1));
	EXPECT_EQ(w->getMeter(), 30);
	// A refused meter must leave the old one in place.
	EXPECT_THROW(w->setMeter(-5), kivo::Exception);
	EXPECT_EQ(w->getMeter(), 30);
	w->release();
}

} // namespace
