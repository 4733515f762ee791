// A quad's vertices: the viewport's corners and texture coordinates in the
// source size, exchanged by flip and reset by setViewport.
#include "modules/graphics/sdl/Quad.h"

#include <gtest/gtest.h>

using kivo::graphics::sdl::Quad;

namespace
{

struct Expected
{
	float x, y, s, t;
};

// Taking the table as a reference to an array of four makes one of any other length a compile
// error, so the loop can't read past it. The label is printed with the vertex index because one
// test calls this several times.
void expectVertices(const Quad &quad, const Expected (&expected)[4], const char *what)
{
	const Quad::Vertex *v = quad.getVertices();
	for (int i = 0; i < 4; i++)
	{
		EXPECT_FLOAT_EQ(v[i].x, expected[i].x) << what << ", vertex " << i;
		EXPECT_FLOAT_EQ(v[i].y, expected[i].y) << what << ", vertex " << i;
		EXPECT_FLOAT_EQ(v[i].s, expected[i].s) << what << ", vertex " << i;
		EXPECT_FLOAT_EQ(v[i].t, expected[i].t) << what << ", vertex " << i;
		// The AND keeps a bit only if all four channels have it, so 255 here means that each
		// channel is full and the vertex is opaque white.
		EXPECT_EQ(v[i].r & v[i].g & v[i].b & v[i].a, 255) << what << ", vertex " << i;
	}
}

TEST(Quad, VerticesFollowTheViewportAndFlipsExchangeTextureCoordinates)
{
	// The texture edges are the viewport's edges divided by the source size: s runs from 16/64 =
	// 0.25 to 32/64 = 0.5, and t from 8/32 = 0.25 to 32/32 = 1.
	Quad quad({16, 8, 16, 24}, 64, 32);
	// Top left, bottom left, bottom right, top right.
	const Expected plain[4] = {{0, 0, 0.25f, 0.25f}, {0, 24, 0.25f, 1}, {16, 24, 0.5f, 1}, {16, 0, 0.5f, 0.25f}};
	expectVertices(quad, plain, "new");
	EXPECT_FALSE(quad.isMirroredX());
	EXPECT_FALSE(quad.isMirroredY());

	quad.flip(true, false);
	const Expected acrossX[4] = {{0, 0, 0.5f, 0.25f}, {0, 24, 0.5f, 1}, {16, 24, 0.25f, 1}, {16, 0, 0.25f, 0.25f}};
	expectVertices(quad, acrossX, "flipped across x");
	EXPECT_TRUE(quad.isMirroredX());
	EXPECT_EQ(quad.getViewport().x, 16);
	EXPECT_EQ(quad.getViewport().h, 24);

	// Flips add up: this call names only y, yet the x mirroring from the call before must still be
	// there.
	quad.flip(false, true);
	const Expected both[4] = {{0, 0, 0.5f, 1}, {0, 24, 0.5f, 0.25f}, {16, 24, 0.25f, 0.25f}, {16, 0, 0.25f, 1}};
	expectVertices(quad, both, "flipped both ways");
	EXPECT_TRUE(quad.isMirroredX());
	EXPECT_TRUE(quad.isMirroredY());

	quad.flip(true, true);
	const Expected backAcrossY[4] = {{0, 0, 0.25f, 0.25f}, {0, 24, 0.25f, 1}, {16, 24, 0.5f, 1}, {16, 0, 0.5f, 0.25f}};
	expectVertices(quad, backAcrossY, "flipped both ways twice");
	EXPECT_FALSE(quad.isMirroredX());
	EXPECT_FALSE(quad.isMirroredY());

	// The flip comes first so that setViewport has a mirrored state to clear.
	quad.flip(true, false);
	quad.setViewport({0, 0, 32, 32});
	const Expected reset[4] = {{0, 0, 0, 0}, {0, 32, 0, 1}, {32, 32, 0.5f, 1}, {32, 0, 0.5f, 0}};
	expectVertices(quad, reset, "after setViewport");
	EXPECT_FALSE(quad.isMirroredX());
}

TEST(Quad, ExtremeViewportsGiveFiniteVerticesWithoutOverflow)
{
	// The lowest int is written as a difference because 2147483648 alone doesn't fit an int. The
	// right edge, 2147483647 + 2147483647 = 4294967294, doesn't fit either, so the sum needs a
	// wider type; the bottom edge comes to -1. A source size of 1 leaves both unchanged by the
	// division.
	Quad quad({2147483647, -2147483647 - 1, 2147483647, 2147483647}, 1, 1);
	const Quad::Vertex *v = quad.getVertices();
	EXPECT_FLOAT_EQ(v[2].s, 4294967294.0f);
	EXPECT_FLOAT_EQ(v[2].t, -1.0f);
	EXPECT_EQ(quad.getViewport().w, 2147483647);
}

} // anonymous namespace
