/*
 * Checks the spheres, whose discs are placed one after another and tested by a ring of probe
 * points against the discs already there. The layout and area functions are tested on their own
 * with fixed numbers; the mesh tests then use SphereLayoutOf with the same inputs as CreateSpheres
 * to get bounds for the count, positions and radii in the cell table. Cell entries of discs start
 * at 1.
 */
#include "engine/mesh/SphereMesh.h"
#include "core/Numbers.h"
#include "engine/mesh/MeshControls.h"
#include "tests/engine/mesh/SphereKindFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tv {
namespace {

TEST(SphereLayout, PresetsOnA3500Board) {
    const SphereLayout l = SphereLayoutOf(3500, 3500, 20, 10, 0, 60, 40);
    EXPECT_EQ(l.rMin, 8); // Round(3.5) + 4, the half to even
    EXPECT_EQ(l.attempts, 122500);
    EXPECT_FLOAT_EQ(l.maxHits, 0.0f);
    EXPECT_EQ(Round(l.probes + 4.0f), 8);
    EXPECT_EQ(Round(l.spread) * 3, 18); // start radius 8 .. Round(8 x 2.7) = 22
}

struct AreaCase {
    int sw, sh, pw, ph;
};

class SphereAreaTest : public ::testing::TestWithParam<AreaCase> {};

// The longer side of the source takes the whole 3500 and the other is scaled: 600 x 400 gives 3500
// x 400 / 600 = 2333.
TEST_P(SphereAreaTest, FootprintFollowsTheSourceAspect) {
    const AreaCase c = GetParam();
    const SphereArea a = SphereAreaOf(Bitmap32(c.sw, c.sh), 3500, 3500);
    EXPECT_EQ(a.pw, c.pw);
    EXPECT_EQ(a.ph, c.ph);
}

INSTANTIATE_TEST_SUITE_P(Aspects, SphereAreaTest,
                         ::testing::Values(AreaCase{600, 400, 3500, 2333}, AreaCase{400, 600, 2333, 3500},
                                           AreaCase{500, 500, 3500, 3500},
                                           // No picture: the whole board.
                                           AreaCase{0, 0, 3500, 3500}));

struct SphereMeshFixture : test::SphereKindFixture<Kind::Spheres> {
    void board(int w, int h, int cell) {
        app.mesh.BoardWidth = w;
        app.mesh.BoardHeight = h;
        app.mesh.GridCellSize = cell;
    }
};

TEST_F(SphereMeshFixture, WithoutHitsEveryDiscsProbeRingMissesTheEarlierDiscs) {
    board(400, 300, 20);
    app.bitmaps.WorkSourceBmp.setSize(400, 300);
    app.pictures.RimWidth = 6;
    settings.p = {10, 0, 60, 40, 0, 0};
    CreateSpheres(MosaicPartsOf(app), settings, display, grids);
    const MeshTables& m = app.mesh;
    const SphereLayout l = SphereLayoutOf(400, 300, 20, 10, 0, 60, 40);
    ASSERT_GT(m.CellCount, 20);
    // Fewer cells than attempts shows that some attempts were refused; with enough hits allowed
    // the two are equal, as in the next test.
    ASSERT_LT(m.CellCount, l.attempts);
    // The count is rounded but the step divides by the unrounded value, so the points are spaced
    // evenly around the whole circle only when l.probes + 4 is whole.
    const int probes = Round(l.probes + 4.0f);
    const float step = 2.0f * std::numbers::pi_v<float> / (l.probes + 4.0f);
    int overlapping = 0;
    double covered = 0;
    for (int i = 1; i <= m.CellCount; ++i) {
        const int x = m.CellX[std::size_t(i)], y = m.CellY[std::size_t(i)], r = m.CellR[std::size_t(i)];
        ASSERT_GE(r, l.rMin - 1);
        ASSERT_GE(x, 6 + l.rMin);
        ASSERT_LT(x, 400 - 6 - l.rMin);
        // Areas are summed without regard to overlaps and later divided by the whole board, rim
        // included: 60000 of 400 x 300 pixels would read 50%.
        covered += std::numbers::pi_v<float> * float(r) * float(r);
        // The last ring tested had radius r + 1.
        float angle = 0;
        for (int k = 0; k < probes; ++k, angle += step) {
            const float px = std::nearbyint(float(x) + float(r + 1) * std::sin(angle));
            const float py = std::nearbyint(float(y) + float(r + 1) * std::cos(angle));
            ASSERT_TRUE(px >= 0 && py >= 0 && px < 400 && py < 300);
            // Only earlier discs count, as later ones were not there when disc i was probed.
            for (int j = 1; j < i; ++j) {
                const float dx = px - (float(m.CellX[std::size_t(j)]) - 0.5f);
                const float dy = py - (float(m.CellY[std::size_t(j)]) - 0.5f);
                // The half-pixel shift and the allowance of 1.5 absorb rounding of centre and
                // probe: against a radius of 10 a probe must lie more than 8.5 away.
                ASSERT_GT(std::hypot(dx, dy), float(m.CellR[std::size_t(j)]) - 1.5f) << i << " on " << j;
            }
        }
        for (int j = 1; j < i; ++j)
            overlapping +=
                std::hypot(float(x - m.CellX[std::size_t(j)]), float(y - m.CellY[std::size_t(j)])) <
                float(r + m.CellR[std::size_t(j)]);
    }
    // Only the ring is probed, so a disc can still swallow a smaller earlier one.
    RecordProperty("overlapping_pairs", overlapping);
    EXPECT_EQ(caption, QStringLiteral("Coverage = %1%").arg(Round(float(covered / (400.0 * 300.0) * 100.0))));
}

TEST_F(SphereMeshFixture, TenHitsAllowedKeepEveryDiscAtItsStartRadiusLessOne) {
    board(300, 300, 20);
    settings.p = {10, 100, 60, 40, 0, 0};
    CreateSpheres(MosaicPartsOf(app), settings, display, grids);
    const SphereLayout l = SphereLayoutOf(300, 300, 20, 10, 100, 60, 40);
    ASSERT_EQ(app.mesh.CellCount, l.attempts);
    // With rMin 8 and a rounded spread of 6 the factor is at most 17 / 10 + 1 = 2.7, so the start
    // radius is at most Round(21.6) = 22 and the recorded one 21.
    const int largest = Round(float(l.rMin) * (float(Round(l.spread) * 3 - 1) / 10.0f + 1.0f));
    for (int i = 1; i <= app.mesh.CellCount; ++i) {
        ASSERT_GE(app.mesh.CellR[std::size_t(i)], l.rMin - 1);
        ASSERT_LE(app.mesh.CellR[std::size_t(i)], largest - 1);
    }
}

TEST_F(SphereMeshFixture, DiscsOnTheBoardInMarkerColoursWithoutAPicture) {
    board(200, 200, 20);
    settings.p = {10, 0, 60, 40, 0, 0};
    settings.colorMode = 4;
    app.flags.PictureLoaded = false;
    CreateSpheres(MosaicPartsOf(app), settings, display, grids);
    ASSERT_GT(app.mesh.CellCount, 0);
    const Bitmap32& b = app.bitmaps.ResultBmp;
    const int x = app.mesh.CellX[1], y = app.mesh.CellY[1];
    EXPECT_EQ(toColor(b.pixel(x, y)), Color::fromRgb(1, 1, 1));
}

TEST_F(SphereMeshFixture, WithAPictureTheDiscsAreWhiteInBlackOutlines) {
    board(200, 200, 20);
    settings.p = {10, 0, 60, 40, 0, 0};
    app.flags.PictureLoaded = true;
    CreateSpheres(MosaicPartsOf(app), settings, display, grids);
    ASSERT_GT(app.mesh.CellCount, 0);
    const Bitmap32& b = app.bitmaps.ResultBmp;
    // Scanning each pixel also rules out blended greys along the outlines.
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const std::uint32_t v = b.pixel(x, y).value & 0xFFFFFFu;
            ASSERT_TRUE(v == 0 || v == 0xFFFFFFu);
        }
}

TEST_F(SphereMeshFixture, AreaNarrowerThanADiscPlacesEveryDiscAtItsFirstPosition) {
    board(30, 30, 20);
    app.pictures.RimWidth = 14; // the random range 30 - 2 x (4 + 14) is empty
    settings.p = {10, 0, 60, 40, 0, 0};
    CreateSpheres(MosaicPartsOf(app), settings, display, grids);
    ASSERT_TRUE(app.mesh.cellsValid());
    ASSERT_GE(app.mesh.CellCount, 1);
    for (int i = 1; i <= app.mesh.CellCount; ++i) {
        // 18 is the lower bound 4 + 14, where a centre stays when the range has nothing to add.
        EXPECT_EQ(app.mesh.CellX[std::size_t(i)], 18);
        EXPECT_EQ(app.mesh.CellY[std::size_t(i)], 18);
    }
}

} // namespace
} // namespace tv
