/*
 * Checks how a paper size, a mesh size and the picture's shape become a grid of cells, first by
 * calling GridSizeForPaper directly, then through the paper box and the mesh size control of the
 * main window. The window tests change a control and read the outcome from app.mesh, the status
 * bar, the size line and the dialogs. A size change takes effect there once givePicture has
 * supplied a picture.
 */
#include "shell/patterns/PaperSize.h"
#include "tests/shell/patterns/CreationFixture.h"

namespace tv::test {
namespace {

struct PaperCase {
    int paper;
    GridSize landscape; // 4000 x 3000 at mesh size 20
};

class PaperSizes : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PaperSizes, GridFollowsPaperOrientationAndAspect) {
    const PaperCase& c = GetParam();
    EXPECT_EQ(GridSizeForPaper(c.paper, 20, 4000, 3000), c.landscape);
    // A portrait picture swaps the two counts: paper 0 gives 81 x 61 for 4000 x 3000, so it must
    // give 61 x 81 for 3000 x 4000.
    EXPECT_EQ(GridSizeForPaper(c.paper, 20, 3000, 4000), (GridSize{c.landscape.rows, c.landscape.cols}));
}

INSTANTIATE_TEST_SUITE_P(A5ToA0, PaperSizes,
                         ::testing::Values(PaperCase{0, {81, 61}}, PaperCase{1, {115, 86}},
                                           PaperCase{2, {164, 123}}, PaperCase{3, {232, 174}},
                                           PaperCase{4, {329, 247}}, PaperCase{5, {467, 350}}));

TEST(PaperSizeGrid, SquarePictureAndExtremeAspectsKeepAtLeastOneCell) {
    EXPECT_EQ(GridSizeForPaper(1, 20, 100, 100), (GridSize{86, 86}));
    // 81 cells of 20 pixels become 16 cells of 100. The short side would come to 16 / 5000 of a
    // cell, which rounds to none, so it is held at 1.
    EXPECT_EQ(GridSizeForPaper(0, 100, 5000, 1), (GridSize{16, 1}));
    EXPECT_EQ(GridSizeForPaper(0, 100, 1, 5000), (GridSize{1, 16}));
}

TEST_F(CreationTest, BasicSizeSetsGridEstimateAndSizeLine) {
    givePicture(40, 30);
    f.PaperBox.setItemIndex(2);
    f.MeshSpin.setValue(21); // runs the size change
    // Back at 20 the grid is 164 x 123 cells, so the size line must end in 164 * 20 = 3280 by 123
    // * 20 = 2460.
    f.MeshSpin.setValue(20);
    EXPECT_EQ(app.mesh.GridCellSize, 20);
    EXPECT_EQ(app.mesh.GridCols, 164);
    EXPECT_EQ(app.mesh.GridRows, 123);
    EXPECT_NEAR(app.mesh.EstimatedMB, 23.6, 0.05);
    EXPECT_EQ(f.StatusBar.panelText(4), " 24 MB");
    EXPECT_TRUE(f.Label13.caption().endsWith("40 x 30  >  3280 x 2460")) << f.Label13.caption().toStdString();
}

TEST_F(CreationTest, WithoutAPictureSizeControlsChangeNothing) {
    // Paper 5 at mesh size 50 gives neither 7 nor 5, so a recalculation would show.
    app.mesh.GridCols = 7;
    app.mesh.GridRows = 5;
    f.PaperBox.select(5);
    f.MeshSpin.setValue(50);
    EXPECT_EQ(app.mesh.GridCols, 7);
    EXPECT_EQ(app.mesh.GridRows, 5);
    EXPECT_TRUE(calls.empty());
}

TEST_F(CreationTest, PaperChangeForADrawnKindTellsTheUser) {
    givePicture();
    app.texts.VariableTexts[112] = "The board is cleared.";
    app.texts.VariableTexts[113] = "Draw again.";
    setKind(1);
    f.PaperBox.select(1);
    EXPECT_TRUE(t.dialogs.messages().empty());
    setKind(11);
    f.PaperBox.select(0);
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    EXPECT_EQ(t.dialogs.messages()[0], "The board is cleared.\rDraw again.");
    f.MeshSpin.setValue(30); // only the paper box asks
    EXPECT_EQ(t.dialogs.messages().size(), 1u);
}

} // namespace
} // namespace tv::test
