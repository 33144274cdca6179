/*
 * Checks the spirograph: a curve is drawn on a framed board and the regions it encloses are turned
 * into cells. SpirographLayoutOf is tested for its numbers, CreateSpirograph for the board and
 * cell table it leaves, including parameters that yield no curve, and CreateMesh for the final
 * crop.
 */
#include "engine/mesh/SpirographMesh.h"
#include "engine/mesh/MeshControls.h"
#include "engine/mesh/MeshSetup.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

MeshSettings spirograph(std::array<int, 6> p) {
    MeshSettings s;
    s.kind = 8;
    s.p = p;
    s.p5Max = 100;
    return s;
}

TEST(SpirographLayout, PresetsOnA3500Board) {
    const SpirographLayout l = SpirographLayoutOf(3500, spirograph({90, 65, 25, 13, 20, 0}));
    EXPECT_NEAR(l.bs, 5.8333f, 1e-4f);
    EXPECT_FLOAT_EQ(l.hs, 1.0f);
    // The three lengths are the first three parameters times 3500 / 600: 90 x 5.8333 = 525, and
    // likewise for 65 and 25.
    EXPECT_NEAR(l.outer, 525.0f, 1e-3f);
    EXPECT_NEAR(l.inner, 379.17f, 1e-2f);
    EXPECT_NEAR(l.offset, 145.83f, 1e-2f);
    // The value equals 0.0025 x (100 - 20 + 1), and the finest step in the next test is the same
    // with 100 in place of 20.
    EXPECT_NEAR(l.step, 0.2025f, 1e-6f);
    // 13 rounds of 2 pi are 81.68, which holds 403 whole steps of 0.2025, so n + 1 is 404.
    EXPECT_EQ(l.n + 1, 404);
}

TEST(SpirographLayout, MostRoundsAtTheFinestStep) {
    const SpirographLayout l = SpirographLayoutOf(3500, spirograph({90, 65, 25, 100, 100, 100}));
    EXPECT_NEAR(l.step, 0.0025f, 1e-7f);
    EXPECT_EQ(l.n + 1, 251328);
    EXPECT_FLOAT_EQ(l.hs, 6.0f);
}

struct SpirographFixture : ::testing::Test {
    test::TestApp t;
    App& app = t.app;
    Progress display;
    MeshGrids grids;

    void board(int w) { app.mesh.BoardWidth = app.mesh.BoardHeight = w; }
    // Six known cells at (1, 1) to (6, 6), so that a run which returns without touching the table
    // can be told from one that rebuilds it.
    void previousTable() {
        app.mesh.clearCells();
        app.mesh.setCentre(0, 0);
        for (int i = 1; i <= 6; ++i)
            app.mesh.addCell(i, i);
    }
};

TEST_F(SpirographFixture, PresetsDrawAClosedCurveWhoseRegionsBecomeCells) {
    board(600);
    app.flags.PictureLoaded = true;
    CreateSpirograph(MosaicPartsOf(app), spirograph({90, 65, 25, 13, 20, 0}), display, grids);
    const Bitmap32& b = app.bitmaps.ResultBmp;
    // The loops of the curve enclose many regions besides the outside one.
    EXPECT_GT(app.mesh.CellCount, 20);
    // Entry 0 is the first curve point, on the curve.
    EXPECT_EQ(b.pixel(app.mesh.CellX[0], app.mesh.CellY[0]).value & 0xFFFFFFu, 0u);
    // The board's frame is black and the first region starts inside it.
    EXPECT_EQ(b.pixel(0, 0).value & 0xFFFFFFu, 0u);
    EXPECT_EQ(app.mesh.CellX[1], 1);
    EXPECT_EQ(app.mesh.CellY[1], 1);
    // With a picture the board stays black on white.
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const std::uint32_t v = b.pixel(x, y).value & 0xFFFFFFu;
            ASSERT_TRUE(v == 0 || v == 0xFFFFFFu);
        }
}

TEST_F(SpirographFixture, NoInnerRadiusLeavesAFramedBoardAndThePreviousTable) {
    board(100);
    previousTable();
    CreateSpirograph(MosaicPartsOf(app), spirograph({90, 0, 25, 13, 20, 0}), display, grids);
    EXPECT_EQ(app.mesh.CellCount, 6);
    EXPECT_EQ(app.mesh.CellX[3], 3);
    const Bitmap32& b = app.bitmaps.ResultBmp;
    EXPECT_EQ(b.pixel(0, 50).value & 0xFFFFFFu, 0u);
    EXPECT_EQ(b.pixel(50, 50).value & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(SpirographFixture, NoRoundsGiveOneRegion) {
    board(100);
    // The curve needs rounds to divide the board; with 0 of them the area inside the frame stays
    // one piece.
    CreateSpirograph(MosaicPartsOf(app), spirograph({90, 65, 25, 0, 20, 0}), display, grids);
    EXPECT_EQ(app.mesh.CellCount, 1);
}

TEST_F(SpirographFixture, CreateMeshCropsTheSpirograph) {
    app.flags.FormActivated = true;
    app.mesh.GridCols = 29;
    app.mesh.GridRows = 20;
    app.mesh.GridCellSize = 10;
    ASSERT_TRUE(CreateMesh(MosaicPartsOf(app), spirograph({90, 65, 25, 13, 20, 0}), display));
    // 29 columns and one more, at 10 pixels each, make 300.
    EXPECT_EQ(app.bitmaps.ResultBmp.width(), 300);
    EXPECT_EQ(app.bitmaps.ResultBmp.height(), app.mesh.CropRect.height());
    EXPECT_GT(app.mesh.CellCount, 1);
}

} // namespace
} // namespace tv
