/*
 * Checks the simple spheres, which keep a disc for each attempt whether or not it overlaps others.
 * The layout tests pin the attempt count for a board size and three parameters, and the mesh tests
 * run CreateSimpleSpheres on the fixture's program state and then read the cell table, the
 * coverage caption and the drawn board. The board size and picture flag have to be set before that
 * call.
 */
#include "engine/mesh/SimpleSphereMesh.h"
#include "engine/mesh/MeshControls.h"
#include "engine/mesh/SphereMesh.h"
#include "tests/engine/mesh/SphereKindFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tv {
namespace {

struct LayoutCase {
    int p1, p2, p3;
    int rMin, attempts;
};

class SimpleSphereLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SimpleSphereLayoutTest, DiscCountOnA3500Board) {
    const LayoutCase c = GetParam();
    const SphereLayout l = SimpleSphereLayoutOf(3500, 3500, c.p1, c.p2, c.p3);
    EXPECT_EQ(l.rMin, c.rMin);
    EXPECT_EQ(l.attempts, c.attempts);
}

INSTANTIATE_TEST_SUITE_P(Worked, SimpleSphereLayoutTest,
                         ::testing::Values(LayoutCase{20, 0, 60, 20, 5290},
                                           // The most discs: small, full coverage, no spread.
                                           LayoutCase{0, 100, 0, 8, 765625}));

struct SimpleSphereFixture : test::SphereKindFixture<Kind::SimpleSpheres> {
    void board(int w) { app.mesh.BoardWidth = app.mesh.BoardHeight = w; }
};

TEST_F(SimpleSphereFixture, PresetsOnA3500BoardRecordEveryAttempt) {
    board(3500);
    app.bitmaps.WorkSourceBmp.setSize(300, 200);
    app.flags.PictureLoaded = true;
    settings.p = {20, 0, 60, 0, 0, 0};
    CreateSimpleSpheres(MosaicPartsOf(app), settings, display, grids);
    ASSERT_EQ(app.mesh.CellCount, 5290);
    // A 3 : 2 picture leaves a band above and below the discs' centres.
    const int top = (3500 - 2333) / 2 + 20;
    for (int i = 1; i <= 5290; ++i) {
        const int y = app.mesh.CellY[std::size_t(i)], r = app.mesh.CellR[std::size_t(i)];
        // The band begins at (3500 - 2333) / 2 = 583 and ends at 2916. Centres keep the smallest
        // radius, 20, away from both ends, so y runs from 603 to 2895.
        ASSERT_GE(y, top);
        ASSERT_LT(y, top + 2333 - 40);
        ASSERT_GE(r, 20);
        ASSERT_LE(r, 54);
    }
    ASSERT_TRUE(caption.startsWith(QStringLiteral("Coverage = ")));
    ASSERT_TRUE(caption.endsWith(QStringLiteral("%")));
    // The coverage is the share of the board under some disc, measured on a quarter map: compare
    // with the discs themselves sampled every fourth pixel.
    std::vector<char> under(std::size_t(875) * 875, 0);
    for (int i = 1; i <= 5290; ++i) {
        const int x = app.mesh.CellX[std::size_t(i)], y = app.mesh.CellY[std::size_t(i)],
                  r = app.mesh.CellR[std::size_t(i)];
        // Discs can reach past the board, so the quarter coordinates are clamped to 0..874, the
        // range of the 875 x 875 map.
        for (int qy = std::max((y - r) / 4, 0); qy <= std::min((y + r) / 4, 874); ++qy)
            for (int qx = std::max((x - r) / 4, 0); qx <= std::min((x + r) / 4, 874); ++qx)
                if ((qx * 4 - x) * (qx * 4 - x) + (qy * 4 - y) * (qy * 4 - y) < r * r)
                    under[std::size_t(qy * 875 + qx)] = 1;
    }
    const double share = double(std::count(under.begin(), under.end(), 1)) / double(under.size()) * 100.0;
    // The prefix "Coverage = " has 11 characters and the last one is the percent sign, so
    // "Coverage = 47%" gives 47. Text that is no number gives 0 and fails the lower bound below.
    const int pct = caption.mid(11).chopped(1).toInt();
    EXPECT_NEAR(pct, share, 3.0);
    EXPECT_GT(pct, 20);
}

TEST_F(SimpleSphereFixture, CoverageCountsTheQuarterMap) {
    board(400);
    settings.p = {20, 0, 100, 0, 0, 0};
    app.flags.PictureLoaded = false;
    CreateSimpleSpheres(MosaicPartsOf(app), settings, display, grids);
    ASSERT_EQ(app.mesh.CellCount, SimpleSphereLayoutOf(400, 400, 20, 0, 100).attempts);
    ASSERT_FALSE(caption.isEmpty());
    const int pct = caption.mid(11).chopped(1).toInt();
    EXPECT_GT(pct, 0);
    EXPECT_LE(pct, 100);
    // Without a picture the discs are in their marker colours.
    const Bitmap32& b = app.bitmaps.ResultBmp;
    const std::size_t last = std::size_t(app.mesh.CellCount);
    // The last disc is sampled because no later one can cover its centre. The mask drops the alpha
    // byte.
    EXPECT_NE(b.pixel(app.mesh.CellX[last], app.mesh.CellY[last]).value & 0xFFFFFFu, 0xFFFFFFu);
}

} // namespace
} // namespace tv
