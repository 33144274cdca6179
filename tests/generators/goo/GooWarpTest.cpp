/*
 * Tests how brushes of fixed-point vectors bend a map and how the map bends the picture.
 * ApplyBrushToMap lays a scaled brush over part of a map, and NextWarpFactor turns pointer
 * movement into that scale. ApplyGooBrush joins the two on a GooInstance, moves lastPos and
 * warpFactor on and redraws the view. A vector tells where a pixel takes its colour from, so the
 * picture moves against the vector.
 */
#include "generators/goo/GooWarp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// A map with a distinct vector at every place, so that any change shows.
VectorMap patterned(int w, int h) {
    VectorMap m(w, h);
    // For example, (3, 2) gets {3007, 1997}.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m.set(x, y, {x * 1000 + 7, y * 1000 - 3});
    return m;
}

// With the same vector in every cell, a result does not depend on which cell falls on which pixel.
VectorMap constantBrush(int side, FixedVector v) {
    VectorMap b(side, side);
    for (FixedVector& e : b.vectors())
        e = v;
    return b;
}

TEST(ApplyBrushToMap, ClipsTheSquareToTheMap) {
    VectorMap map = patterned(100, 100);
    const VectorMap before = map;
    VectorMap scratch;
    const VectorMap brush = constantBrush(20, {kFixedOne / 2, kFixedOne / 3});
    // A side of 20 from -10 reaches to 9, so only columns and rows 0 to 9 lie on the map.
    const QRect changed = ApplyBrushToMap(map, brush, scratch, {-10, -10}, {kFixedOne, kFixedOne});
    EXPECT_EQ(changed, QRect(0, 0, 10, 10));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            if (x < 10 && y < 10)
                EXPECT_NE(map.at(x, y), before.at(x, y)) << x << "," << y;
            else
                ASSERT_EQ(map.at(x, y), before.at(x, y)) << x << "," << y;
        }
    // A square wholly outside changes nothing.
    EXPECT_TRUE(ApplyBrushToMap(map, brush, scratch, {100, 5}, {kFixedOne, kFixedOne}).isEmpty());
    // From -20 the square ends at column -1, just short of the map.
    EXPECT_TRUE(ApplyBrushToMap(map, brush, scratch, {-20, 5}, {kFixedOne, kFixedOne}).isEmpty());
}

TEST(ApplyBrushToMap, NewVectorIsDisplacementPlusOldVectorThere) {
    // The map has one row, so the lower half of the 2 x 2 square is clipped away.
    VectorMap map(10, 1);
    map.set(4, 0, {3 * kFixedOne, 0});
    VectorMap scratch;
    // Every pixel of the 2 x 2 square samples one pixel to the right.
    const VectorMap brush = constantBrush(2, {kFixedOne, 0});
    ApplyBrushToMap(map, brush, scratch, {3, 0}, {kFixedOne, kFixedOne});
    // Had (4, 0) been rewritten before it was sampled here, the result would be 2 * kFixedOne.
    EXPECT_EQ(map.at(3, 0), (FixedVector{4 * kFixedOne, 0})); // 1 + the old (4, 0)
    EXPECT_EQ(map.at(4, 0), (FixedVector{kFixedOne, 0}));     // 1 + the old (5, 0) = 0
    // Samples read the old map, not the vector just written at (4, 0).
}

TEST(NextWarpFactor, HalfThePreviousStepAtTheSamePlace) {
    FixedVector f = NextWarpFactor({40, 40}, {40, 40}, {});
    EXPECT_EQ(f, FixedVector{});
    // Half of the 4 pixels moved, with the sign turned: -2 pixels, at 65536 to the pixel.
    f = NextWarpFactor({40, 40}, {44, 40}, f);
    EXPECT_EQ(f, (FixedVector{-131072, 0}));
    f = NextWarpFactor({44, 40}, {44, 40}, f);
    EXPECT_EQ(f, (FixedVector{-65536, 0}));
    // Each axis goes its own way: x has not moved and halves again to -32768, while y moved up by
    // 3 and gives +1.5 pixels, 98304.
    f = NextWarpFactor({44, 40}, {44, 37}, f);
    EXPECT_EQ(f, (FixedVector{-32768, 98304}));
}

// Builds an instance whose view equals its source under a zero map, so a test sees just what its
// brush does. Neighbouring pixels differ, which makes a shift by one pixel visible.
GooInstance picture(int w, int h) {
    GooInstance g;
    g.source = Bitmap32(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            g.source.setPixel(x, y, Pixel32::fromRgb((x * 9) & 255, (y * 13) & 255, (x * y) & 255));
    g.map.setSize(w, h);
    g.viewBitmap = g.source;
    for (VectorMap& m : g.brushMaps)
        m.setSize(10, 10);
    return g;
}

TEST(ApplyGooBrush, WarpStepAtTheStartPointChangesNothing) {
    GooInstance g = picture(40, 30);
    g.brushMaps[0] = constantBrush(10, {kFixedOne, kFixedOne});
    g.lastPos = {5, 5};
    const QRect r = ApplyGooBrush(g, {5, 5}, RemapSampler::Linear);
    // The whole square is reported although no vector changed.
    EXPECT_EQ(r, QRect(5, 5, 10, 10));
    EXPECT_TRUE(g.map.isZero());
    EXPECT_EQ(g.viewBitmap.image(), g.source.image());
}

TEST(ApplyGooBrush, WarpDragMovesThePictureAlongInsideTheSquareOnly) {
    GooInstance g = picture(40, 30);
    g.brushMaps[0] = constantBrush(10, {kFixedOne, kFixedOne});
    g.lastPos = {5, 5};
    ApplyGooBrush(g, {7, 5}, RemapSampler::Nearest); // factor -1 px: each pixel shows its left neighbour
    EXPECT_EQ(g.warpFactor, (FixedVector{-kFixedOne, 0}));
    EXPECT_EQ(g.lastPos, QPoint(7, 5));
    EXPECT_EQ(g.map.at(8, 6), (FixedVector{-kFixedOne, 0}));
    EXPECT_EQ(g.viewBitmap.pixel(8, 6), g.source.pixel(7, 6));
    EXPECT_EQ(g.viewBitmap.pixel(6, 6), g.source.pixel(6, 6)); // left of the square
    // The square starts at the new position and spans columns 7 to 16, so 17 is the first column
    // right of it.
    EXPECT_EQ(g.viewBitmap.pixel(17, 6), g.source.pixel(17, 6));
}

TEST(ApplyGooBrush, OtherModesUseTheMapOfTheDirection) {
    GooInstance g = picture(20, 20);
    g.mode = GooMode::Zoom;
    // The two brushes point along different axes, so the vector found in the map tells which one
    // was used.
    g.brushMaps[0] = constantBrush(10, {kFixedOne, 0});
    g.brushMaps[1] = constantBrush(10, {0, kFixedOne});
    g.direction = 1;
    ApplyGooBrush(g, {0, 0}, RemapSampler::Nearest);
    // The brush's vector arrives unscaled: outside warp mode the pointer's movement does not set
    // the strength.
    EXPECT_EQ(g.map.at(3, 3), (FixedVector{0, kFixedOne}));
    EXPECT_EQ(g.viewBitmap.pixel(3, 3), g.source.pixel(3, 4));
}

TEST(RenderGooView, ZeroMapShowsTheSource) {
    GooInstance g = picture(33, 17);
    // A bitmap of the wrong size, so the render has to bring the view to 33 x 17 itself.
    g.viewBitmap = Bitmap32(5, 5);
    RenderGooView(g, RemapSampler::Nearest);
    EXPECT_EQ(g.viewBitmap.image(), g.source.image());
}

} // namespace
} // namespace tv
