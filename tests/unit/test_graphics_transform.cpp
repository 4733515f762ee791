// The drawing transform: how translate, rotate and scale compose, and how a
// draw's own position, turn and scales are placed through it.

#include "modules/graphics/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{

using kivo::graphics::Transform;

// Used for results computed in double; the float values that place gives back are compared with a
// looser 1e-5.
const double EPSILON = 1e-9;

// The call made last acts on the point first. In "translate then turn", (10, 0) is turned to (0,
// 10) and then moved by (100, 50) to (100, 60).
TEST(Transform, ComposesLikeAMatrixProduct)
{
	struct Case
	{
		const char *name;
		std::function<void(Transform &)> build;
		double x, y, outX, outY;
	};
	const Case cases[] = {
		{"identity", [](Transform &) {}, 3, 4, 3, 4},
		{"translate", [](Transform &t) { t.translate(10, -2); }, 3, 4, 13, 2},
		{"quarter turn is clockwise on a y-down screen", [](Transform &t) { t.rotate(M_PI / 2); }, 1, 0, 0, 1},
		{"scale", [](Transform &t) { t.scale(2, 3); }, 1, 1, 2, 3},
		{"translate then turn turns about the moved origin",
			[](Transform &t) {
				t.translate(100, 50);
				t.rotate(M_PI / 2);
			},
			10, 0, 100, 60},
		{"turn then translate moves along the turned axes",
			[](Transform &t) {
				t.rotate(M_PI / 2);
				t.translate(10, 0);
			},
			0, 0, 0, 10},
		{"scale then translate moves by scaled steps",
			[](Transform &t) {
				// The later translation is scaled too: (1, 1) moves to (6, 6), which doubles to
				// (12, 12).
				t.scale(2, 2);
				t.translate(5, 5);
			},
			1, 1, 12, 12},
	};
	for (const Case &c : cases)
	{
		Transform t;
		c.build(t);
		double x = 0, y = 0;
		t.apply(c.x, c.y, x, y);
		EXPECT_NEAR(x, c.outX, EPSILON) << c.name;
		EXPECT_NEAR(y, c.outY, EPSILON) << c.name;
	}
}

// In the last case the draw's x axis, turned a quarter, points down the screen, so a scale of 2
// along x leaves its length at 1. The area still doubles, and that factor goes into sy, which
// becomes 2.
TEST(Transform, PlacesADrawThroughItself)
{
	struct Case
	{
		const char *name;
		std::function<void(Transform &)> build;
		// x, y, angle, sx, sy in and out.
		float in[5];
		float out[5];
	};
	const Case cases[] = {
		{"a translation only moves", [](Transform &t) { t.translate(10, 20); }, {5, 5, 0.5f, -2, 3},
			{15, 25, 0.5f, -2, 3}},
		{"a uniform scale multiplies both scales", [](Transform &t) { t.scale(2, 2); }, {5, 5, 0.5f, 1, -1},
			{10, 10, 0.5f, 2, -2}},
		{"a turn adds its angle", [](Transform &t) { t.rotate(0.25); }, {0, 0, 0.5f, 1, 1}, {0, 0, 0.75f, 1, 1}},
		{"an axis scale scales an unturned draw per axis", [](Transform &t) { t.scale(2, 3); }, {1, 1, 0, 1, -1},
			{2, 3, 0, 2, -3}},
		{"a mirror keeps the draw unturned", [](Transform &t) { t.scale(-1, 1); }, {4, 0, 0, 1, 1}, {-4, 0, 0, -1, 1}},
		{"an axis scale of a turned draw keeps its x axis and its area", [](Transform &t) { t.scale(2, 1); },
			{0, 0, (float) (M_PI / 2), 1, 1}, {0, 0, (float) (M_PI / 2), 1, 2}},
	};
	for (const Case &c : cases)
	{
		Transform t;
		c.build(t);
		// place overwrites its five arguments, so it gets a copy and the case stays intact.
		float v[5] = {c.in[0], c.in[1], c.in[2], c.in[3], c.in[4]};
		t.place(v[0], v[1], v[2], v[3], v[4]);
		for (int i = 0; i < 5; i++)
			EXPECT_NEAR(v[i], c.out[i], 1e-5) << c.name << ", value " << i;
	}
}

// One transform is carried through all the steps, so the last checks see the move and the scale
// together. The stretch is then the larger axis factor, 5 out of 2 and 5.
TEST(Transform, KnowsATranslationAndItsStretch)
{
	Transform t;
	EXPECT_TRUE(t.isTranslation());
	t.translate(3, 4);
	EXPECT_TRUE(t.isTranslation());
	EXPECT_DOUBLE_EQ(t.getStretch(), 1);
	t.scale(2, 5);
	EXPECT_FALSE(t.isTranslation());
	EXPECT_DOUBLE_EQ(t.getStretch(), 5);
}

} // namespace
