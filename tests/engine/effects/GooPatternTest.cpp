/*
 * Tests a distortion that is applied again in each tile of a picture. A layout is worked out first
 * from the picture size, tile number and jitter, and MakeGooPattern then warps the tiles with a
 * map of fixed-point vectors. Most cases use 144 x 144 tiles, where one map entry belongs to one
 * tile pixel, so results can be compared exactly.
 */
#include "engine/effects/GooPattern.h"
#include "tests/support/NoProgress.h"
#include "core/Random.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// For a wide picture the number is reduced by the aspect, 15 * 2000 / 3000 = 10, and used both
// ways, so a tile keeps the picture's shape. A tall picture keeps all 15, with a tile width of
// 2000 / 15 = 133 after rounding.
TEST(GooPatternLayout, TilesTakeThePicturesAspect) {
    struct Case {
        int w, h, n;
        int columns, rows, tw, th;
    };
    const Case cases[] = {
        {3000, 2000, 15, 10, 10, 300, 200},
        {2000, 3000, 15, 15, 15, 133, 200},
        {1440, 1440, 10, 10, 10, 144, 144},
        {5000, 400, 5, 1, 1, 5000, 400}, // 5 * 400 / 5000 rounds to 0: one tile
    };
    for (const Case& c : cases) {
        const GooPatternLayout l = GooPatternLayoutOf(c.w, c.h, c.n, 0);
        EXPECT_EQ(l.columns, c.columns) << c.w << "x" << c.h;
        EXPECT_EQ(l.rows, c.rows) << c.w << "x" << c.h;
        EXPECT_EQ(l.tileWidth, c.tw) << c.w << "x" << c.h;
        EXPECT_EQ(l.tileHeight, c.th) << c.w << "x" << c.h;
        EXPECT_EQ(l.jitterX, 0);
    }
    const GooPatternLayout jitter = GooPatternLayoutOf(3000, 2000, 15, 100);
    // At 100 the jitter is a fifth of the tile: 300 / 5 = 60 and 200 / 5 = 40.
    EXPECT_EQ(jitter.jitterX, 60);
    EXPECT_EQ(jitter.jitterY, 40);
}

// Colours depend on the position, so a pixel taken from the wrong place shows. One step in x
// changes red by 3, and the same spot one 144-pixel tile further differs by 176 (modulo 256).
Bitmap32 photo(int w, int h) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, Pixel32::fromRgb((x * 3 + y) % 256, (y * 2) % 256, (x + 2 * y) / 4 % 256));
    return b;
}

// The mean difference per channel in levels of 0 to 255. Both pictures must have the same size, as
// b is read at a's coordinates.
double meanDifference(const Bitmap32& a, const Bitmap32& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Pixel32 p = a.pixel(x, y), q = b.pixel(x, y);
            sum +=
                std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
        }
    return sum / (3.0 * a.width() * a.height());
}

TEST(MakeGooPattern, UntouchedDistortionGivesThePictureBack) {
    Random random(1);
    const VectorMap zero(156, 156);
    const Bitmap32 exact = photo(432, 432);
    // 144 x 144 tiles are warped at their own size: nothing changes at all.
    const GooPatternLayout layout = GooPatternLayoutOf(432, 432, 3, 0);
    ASSERT_EQ(layout.tileWidth, 144);
    ASSERT_EQ(layout.tileHeight, 144);
    const Bitmap32 same = MakeGooPattern(exact, zero, layout, random, test::NoProgress());
    EXPECT_EQ(same.image(), exact.image());
    // Other tile sizes are only resampled down and back.
    const Bitmap32 smooth = photo(900, 600);
    // Here the tiles are 900 / 4 = 225 by 600 / 4 = 150, so resampling softens them and only a
    // mean below 2 levels can be asked for.
    const Bitmap32 softened = MakeGooPattern(smooth, zero, GooPatternLayoutOf(900, 600, 6, 0), random, test::NoProgress());
    EXPECT_LT(meanDifference(softened, smooth), 2.0);
}

TEST(MakeGooPattern, DistortionRepeatsInEveryTile) {
    Random random(1);
    VectorMap shift(156, 156);
    for (FixedVector& v : shift.vectors())
        v = {13 * kFixedOne, 0};
    const Bitmap32 src = photo(288, 288);
    const Bitmap32 out = MakeGooPattern(src, shift, GooPatternLayoutOf(288, 288, 2, 0), random, test::NoProgress());
    // Each 144 x 144 tile shows its own content 13 pixels further right: map pixels are tile pixels.
    for (int tile = 0; tile < 2; ++tile)
        EXPECT_EQ(out.pixel(tile * 144 + 20, 30), src.pixel(tile * 144 + 33, 30)) << tile;
}

TEST(MakeGooPattern, WideBoardAndJitterStayInside) {
    Random random(3);
    const VectorMap zero(156, 156);
    const Bitmap32 wide = photo(1000, 80);
    // 5 * 80 / 1000 rounds to 0, so the whole board becomes a single tile, far wider than the map.
    const Bitmap32 a = MakeGooPattern(wide, zero, GooPatternLayoutOf(1000, 80, 5, 0), random, test::NoProgress());
    EXPECT_EQ(a.width(), 1000);
    // The other extreme: 30 x 20 tiles, much smaller than the map, at the full jitter setting.
    const Bitmap32 b =
        MakeGooPattern(photo(300, 200), zero, GooPatternLayoutOf(300, 200, 15, 100), random, test::NoProgress());
    EXPECT_EQ(b.height(), 200);
}

TEST(MakeGooPattern, OnlyTheTopLeftPartOfTheMapApplies) {
    Random random(1);
    const Bitmap32 src = photo(288, 288);
    const GooPatternLayout layout = GooPatternLayoutOf(288, 288, 2, 0);
    // Vectors only in the map's last 12 columns and rows, past the tile's 144 pixels: no effect.
    VectorMap edge(156, 156);
    // Large vectors make any use of this border visible: a single one read by mistake would fetch
    // a pixel 40 columns and 25 rows away.
    for (int y = 0; y < 156; ++y)
        for (int x = 0; x < 156; ++x)
            if (x >= 144 || y >= 144) edge.set(x, y, {-40 * kFixedOne, 25 * kFixedOne});
    EXPECT_EQ(MakeGooPattern(src, edge, layout, random, test::NoProgress()).image(), src.image());
    // One vector of 5 pixels at map pixel (20, 30) moves exactly that pixel of every tile.
    VectorMap one(156, 156);
    one.set(20, 30, {5 * kFixedOne, 0});
    const Bitmap32 out = MakeGooPattern(src, one, layout, random, test::NoProgress());
    for (int tile = 0; tile < 2; ++tile) {
        EXPECT_EQ(out.pixel(tile * 144 + 20, 30), src.pixel(tile * 144 + 25, 30)) << tile;
        // The neighbours to the right and below stay as they were, so a vector is not blended into
        // the entries next to it.
        EXPECT_EQ(out.pixel(tile * 144 + 21, 30), src.pixel(tile * 144 + 21, 30)) << tile;
        EXPECT_EQ(out.pixel(tile * 144 + 20, 31), src.pixel(tile * 144 + 20, 31)) << tile;
    }
}

} // namespace
} // namespace tv
