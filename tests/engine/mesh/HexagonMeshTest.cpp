#include "engine/mesh/HexagonMesh.h"
#include "engine/mesh/MeshControls.h"
#include "engine/mesh/MeshSetup.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct LayoutCase {
    int w, p1, p2, p3;
    int s, h, rows, cols, points, jitter, hexagons;
};

class HexagonLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(HexagonLayoutTest, SizesAndCountFollowTheSliders) {
    const LayoutCase c = GetParam();
    const HexagonLayout l = HexagonLayoutOf(c.w, c.p1, c.p2, c.p3);
    EXPECT_EQ(l.s, c.s);
    EXPECT_EQ(l.h, c.h);
    EXPECT_EQ(l.rows, c.rows);
    EXPECT_EQ(l.rows % 2, 0);
    EXPECT_EQ(l.cols, c.cols);
    EXPECT_EQ(l.points(), c.points);
    EXPECT_EQ(l.jitter, c.jitter);
    if (c.hexagons >= 0) {
        EXPECT_EQ(HexagonCount(l.rows, l.cols), c.hexagons);
    }
}

INSTANTIATE_TEST_SUITE_P(Worked, HexagonLayoutTest,
                         ::testing::Values(
                             // Presets on a 3500 board.
                             LayoutCase{3500, 40, 80, 10, 12, 11, 318, 146, 46428, 7, 22910},
                             // The smallest cells: h = 1, far beyond the old 100,000-point lattice.
                             LayoutCase{3500, 0, 80, -100, 4, 1, 3500, 438, 1533000, 2, 764313},
                             // Without randomness J = Round(s / 16): 0 up to s = 8, 1 from 9 to 23, 2 at 24.
                             LayoutCase{3500, 0, 0, 10, 4, 4, 876, 438, 876 * 438, 0, -1},
                             LayoutCase{3500, 22, 0, 10, 8, 8, 438, 219, 438 * 219, 0, -1},
                             LayoutCase{3500, 23, 0, 10, 9, 8, 438, 195, 438 * 195, 1, -1},
                             LayoutCase{3500, 95, 0, 10, 23, 22, 160, 76, 160 * 76, 1, -1},
                             LayoutCase{3500, 100, 0, 10, 24, 22, 160, 73, 160 * 73, 2, -1},
                             // An odd row count gets one more row.
                             LayoutCase{100, 40, 80, 10, 12, 11, 10, 4, 40, 7, 12}));

struct HexagonFixture : ::testing::Test {
    test::TestApp t;
    App& app = t.app;
    MeshSettings settings;
    Progress display;
    MeshGrids grids;

    void board(int w) {
        app.mesh.BoardWidth = app.mesh.BoardHeight = w;
        settings.kind = 3;
    }
};

TEST_F(HexagonFixture, PresetsOnA3500BoardGiveTheWorkedCellCountWithSeedsInsideCells) {
    board(3500);
    settings.p = {40, 80, 10, 0, 0, 0};
    CreateHexagonMesh(MosaicPartsOf(app), settings, display, grids);
    ASSERT_EQ(app.mesh.CellCount, 22910);
    const Bitmap32& b = app.bitmaps.ResultBmp;
    ASSERT_EQ(b.width(), 3500);
    ASSERT_EQ(b.height(), 3500);
    int onLine = 0;
    for (int i = 1; i <= app.mesh.CellCount; ++i) {
        const int x = app.mesh.CellX[std::size_t(i)], y = app.mesh.CellY[std::size_t(i)];
        ASSERT_TRUE(b.contains(x, y)) << i;
        onLine += (b.pixel(x, y).value & 0xFFFFFFu) != 0xFFFFFFu;
    }
    // The seed is the mean of the side vertices; jitter may put the odd one on a line.
    EXPECT_LT(onLine, app.mesh.CellCount / 100);
}

TEST_F(HexagonFixture, RegularLatticeWithoutJitter) {
    board(200);
    settings.p = {0, 0, 10, 0, 0, 0}; // s = 4, h = 4, J = 0
    CreateHexagonMesh(MosaicPartsOf(app), settings, display, grids);
    const HexagonLayout l = HexagonLayoutOf(200, 0, 0, 10);
    ASSERT_EQ(app.mesh.CellCount, HexagonCount(l.rows, l.cols));
    // Row 2 and 3 points of columns 1 and 2 lie at x = 3 and 11, y = 6 and 10.
    EXPECT_EQ(app.mesh.CellX[1], 7);
    EXPECT_EQ(app.mesh.CellY[1], 8);
    // Pass A hexagons of one row lie 2s apart.
    EXPECT_EQ(app.mesh.CellX[2] - app.mesh.CellX[1], 8);
    EXPECT_EQ(app.mesh.CellY[2], app.mesh.CellY[1]);
    // The first pass B hexagon sits half a hexagon to the right, two rows lower.
    const std::size_t b = std::size_t(l.cols);
    EXPECT_EQ(app.mesh.CellX[b] - app.mesh.CellX[1], 4);
    EXPECT_EQ(app.mesh.CellY[b] - app.mesh.CellY[1], 2 * l.h);
}

TEST_F(HexagonFixture, CreateMeshRunsTheHexagonsAndCropsTheBoard) {
    app.flags.FormActivated = true;
    app.mesh.GridCols = 20;
    app.mesh.GridRows = 29;
    app.mesh.GridCellSize = 10;
    settings.kind = 3;
    settings.p = {40, 80, 10, 0, 0, 0};
    std::vector<int> shown;
    display.status = [&shown](int n) { shown.push_back(n); };
    ASSERT_TRUE(CreateMesh(MosaicPartsOf(app), settings, display));
    EXPECT_NE(std::find(shown.begin(), shown.end(), 14), shown.end());
    EXPECT_GT(app.mesh.CellCount, 0);
    EXPECT_EQ(app.bitmaps.ResultBmp.height(), 300);
    EXPECT_EQ(app.bitmaps.ResultBmp.width(), app.mesh.CropRect.width());
}

} // namespace
} // namespace tv
