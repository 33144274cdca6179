/*
 * Drives the brick panel through its controls and checks the captions, the parameters and the
 * finished plan. The fixture fills in texts, a square grid and the hooks, then selects a kind; a
 * test sets the controls, gives a picture if it needs one and calls CreateBrickPatterns. The
 * results are read from the shared app state: the result bitmap, the bricks state and the list of
 * shown dialogs. Other tests cover refusals, colours taken from the picture, and what happens
 * while a plan runs or is stopped.
 */
#include "generators/bricks/BricksPanel.h"
#include "core/PatternKinds.h"
#include "generators/bricks/CreateBrickPatterns.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(BrickGridSizeTest, FollowsTheMosaicGridAspect) {
    // The height is the width times rows over columns: 60 * 30 / 40 = 45. For 300 columns and 1
    // row that is 0.08, which is raised to 1.
    EXPECT_EQ(BrickGridHeight(60, 50, 50), 60);
    EXPECT_EQ(BrickGridHeight(60, 40, 30), 45);
    EXPECT_EQ(BrickGridHeight(24, 300, 1), 1); // at least one row
    EXPECT_EQ(BrickGridHeight(30, 0, 0), 30);  // no grid yet: square
    // A 60 x 60 grid of 24 pixel cells is 1440 pixels square. At 3 bytes a pixel, divided by 1000
    // and then 1024, that makes 6.075.
    EXPECT_DOUBLE_EQ(BrickEstimatedMB(24, 60, 50, 50), 6.075);
    EXPECT_DOUBLE_EQ(BrickEstimatedMB(24, 60, 40, 30), 1440.0 * (1440.0 * 0.75 / 1000 / 1024) * 3);
}

class BricksPanelTest : public ::testing::Test {
protected:
    test::TestApp t;
    // Both references reach into `t`, so it has to be constructed before them.
    App& app = t.app;
    MainWindow& f = app.form1;
    int sizeInfoShown = 0;

    void SetUp() override {
        app.texts.InterfaceTexts[134] = QStringLiteral("Amount");
        app.texts.VariableTexts[64] = QStringLiteral("You first need to open an image to create a pattern");
        // Counts the calls so that tests can tell whether a size handler ran at all.
        app.hooks.showSizeInfo = [this] { ++sizeInfoShown; };
        // Equal sides make the brick grid square, so its height equals the chosen width unless a
        // test sets another grid.
        app.mesh.GridCols = app.mesh.GridRows = 50;
        InitBricks(app);
        WireBricksPanel(app);
        // Has to be set before the kind is selected, because recipes are not applied until the
        // form has been activated.
        app.flags.FormActivated = true;
        kind(Kind::LegoBricks);
    }
    // The kind is stored first, since SelectBrickKind takes it from the shell state. It also
    // reloads the library, so check marks set earlier are lost.
    void kind(Kind k) {
        app.shell.PatternKind = KindIndex(k);
        SelectBrickKind(app);
    }
    // Red grows from left to right and green from top to bottom over a fixed blue, so the cells
    // call for many different colours. The flag is needed too, as it marks the picture as loaded.
    void givePicture(int w, int h) {
        app.bitmaps.SourceBmp = Bitmap32(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                app.bitmaps.SourceBmp.setPixel(x, y, Pixel32::fromRgb(x * 255 / w, y * 255 / h, 90));
        app.flags.PictureLoaded = true;
    }
};

TEST_F(BricksPanelTest, SizeHandlersShowCaptionAndEstimate) {
    // The width already stands at 60, so it moves away and back to make the handler run. The two
    // changes account for the count of 2.
    f.HorSize.setPosition(61);
    f.HorSize.setPosition(60);
    EXPECT_EQ(f.Label68.caption(), "Amount: 60");
    EXPECT_DOUBLE_EQ(app.mesh.EstimatedMB, 6.075);
    EXPECT_EQ(sizeInfoShown, 2);
    f.BrickSize.setValue(48);
    // Doubling the cell from 24 to 48 pixels doubles both sides of the result, so the estimate is
    // four times as large.
    EXPECT_DOUBLE_EQ(app.mesh.EstimatedMB, 6.075 * 4);
    EXPECT_EQ(sizeInfoShown, 3);
}

TEST_F(BricksPanelTest, DepthTakesAnyWholeNumber) {
    // The control itself sets no limits, so the drawing code has to cope with such depths;
    // BrickShadeDepthTest covers the shades they give.
    for (const int depth : {0, 21, 100, 500, -3}) {
        f.DepthSpin.setValue(depth);
        EXPECT_EQ(f.DepthSpin.value(), depth);
    }
}

TEST_F(BricksPanelTest, LegoPlanAtTheDefaults) {
    givePicture(120, 120);
    CreateBrickPatterns(app);
    // 60 cells of 24 pixels are 1440 pixels on each side.
    EXPECT_EQ(app.bitmaps.ResultBmp.width(), 1440);
    EXPECT_EQ(app.bitmaps.ResultBmp.height(), 1440);
    EXPECT_EQ(app.bricks.GridWidth, 60);
    EXPECT_EQ(app.bricks.GridHeight, 60);
    EXPECT_EQ(app.bricks.CellSize, 24);
    EXPECT_EQ(app.bricks.BrickGrid.width, 60);
    EXPECT_EQ(app.bricks.ColourGrid.width(), 60);
    // Shades are worked out for each colour of the library, not just for those that the plan uses.
    EXPECT_EQ(app.bricks.ColourShades.size(), 32u);
    EXPECT_EQ(f.Viewer.picture().width(), 1440);
    // The running flag must be cleared at the end, or the panel's handlers would go on ignoring
    // changes.
    EXPECT_FALSE(app.bricks.PlanRunning);
    EXPECT_FALSE(f.GaugeBar.visible());
    EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST_F(BricksPanelTest, MinisteckPlanFollowsTheGridAspect) {
    kind(Kind::Ministeck);
    app.mesh.GridCols = 40;
    app.mesh.GridRows = 30;
    f.HorSize.setPosition(24);
    f.BrickSize.setValue(12);
    givePicture(80, 60);
    CreateBrickPatterns(app);
    // 24 columns on a 40 x 30 grid give 24 * 30 / 40 = 18 rows, so the result is 288 x 216 pixels.
    EXPECT_EQ(app.bitmaps.ResultBmp.width(), 24 * 12);
    EXPECT_EQ(app.bitmaps.ResultBmp.height(), 18 * 12);
    EXPECT_EQ(app.bricks.ColourShades.size(), 24u);
}

TEST_F(BricksPanelTest, NoCheckedColourIsRefused) {
    givePicture(40, 40);
    // A 3 x 3 bitmap stands for an earlier result; a refused plan must leave it in place.
    app.bitmaps.ResultBmp = Bitmap32(3, 3);
    for (int i = 0; i < f.ColorsList.count(); ++i)
        f.ColorsList.setChecked(i, false);
    CreateBrickPatterns(app);
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(app.bitmaps.ResultBmp.width(), 3);
}

TEST_F(BricksPanelTest, ResultBeyondMemoryIsRefused) {
    givePicture(40, 40);
    app.bitmaps.ResultBmp = Bitmap32(3, 3);
    app.mesh.GridCols = 1;
    // The result would be 9600 pixels wide and 48,000,000 high, about 460 thousand million pixels,
    // so the plan has to be refused with a message.
    app.mesh.GridRows = 5000; // 100 x 500000 bricks of 96 pixels
    f.HorSize.setPosition(100);
    f.BrickSize.setValue(96);
    CreateBrickPatterns(app);
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].kind, ui::MessageKind::Warning);
    EXPECT_TRUE(t.dialogs.shown[0].text.contains("memory"));
    EXPECT_EQ(app.bitmaps.ResultBmp.width(), 3);
    // A refusal must clear the flag just as a finished plan does.
    EXPECT_FALSE(app.bricks.PlanRunning);
}

TEST_F(BricksPanelTest, ParametersComeFromThePanel) {
    app.mesh.GridCols = 40;
    app.mesh.GridRows = 30;
    f.HorSize.setPosition(60);
    f.BrickSize.setValue(30);
    f.DepthSpin.setValue(7);
    f.ShadeEdit.setValue(3);
    f.CBColorDither.setChecked(true);
    f.CB3D.setChecked(false);
    f.CBMIni1x1.setChecked(false);
    f.ColorsList.setChecked(2, false);
    BrickPlanParams p = ReadBrickPlanParams(app);
    EXPECT_TRUE(p.lego);
    EXPECT_EQ(p.gridWidth, 60);
    // Derived, not read from a control: 60 * 30 / 40 = 45.
    EXPECT_EQ(p.gridHeight, 45);
    EXPECT_EQ(p.cellSize, 30);
    EXPECT_EQ(p.depth, 7);
    EXPECT_EQ(p.shade, 3);
    EXPECT_TRUE(p.dither);
    EXPECT_FALSE(p.studs);
    EXPECT_FALSE(p.fewerSingles);
    EXPECT_TRUE(p.lShapes);
    ASSERT_EQ(p.checked.size(), 32u);
    EXPECT_FALSE(p.checked[2]);
    EXPECT_TRUE(p.checked[3]);
    // Switching the kind loads the other library, so the check list shrinks from 32 entries to 24
    // and must be read again.
    kind(Kind::Ministeck);
    p = ReadBrickPlanParams(app);
    EXPECT_FALSE(p.lego);
    EXPECT_EQ(p.checked.size(), 24u);
}

TEST_F(BricksPanelTest, PlanUsesOnlyCheckedColours) {
    givePicture(60, 60);
    for (int i = 0; i < f.ColorsList.count(); ++i)
        f.ColorsList.setChecked(i, i == 0 || i == 1);
    f.HorSize.setPosition(24);
    f.BrickSize.setValue(12);
    CreateBrickPatterns(app);
    for (const BrickCell& c : app.bricks.BrickGrid.cells) {
        // A cell with width 0 starts no brick but lies under one that starts elsewhere, so its
        // colour is not checked.
        if (c.width > 0) {
            EXPECT_TRUE(c.colour == 0 || c.colour == 1) << c.colour;
        }
    }
}

TEST_F(BricksPanelTest, SourceColoursNeedAPicture) {
    // With no picture loaded the box unchecks itself again. The single dialog shows that this
    // second change does not bring up the message once more.
    f.CBSourceCols.setChecked(true);
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].text, "You first need to open an image to create a pattern");
    EXPECT_FALSE(f.CBSourceCols.checked());
    EXPECT_TRUE(f.RecipeBox.enabled());
    EXPECT_EQ(app.bricks.library.ColourCount(), 32);
}

TEST_F(BricksPanelTest, SourceColoursAndBack) {
    givePicture(90, 90);
    f.RecipeBox.select(3);
    ASSERT_LT(f.ColorsList.checkedCount(), 32);
    // Changing the count while the source box is unchecked loads the library anew, which checks
    // all colours and undoes the recipe.
    f.LegoCols.setValue(8);
    EXPECT_EQ(f.ColorsList.checkedCount(), 32); // unchecked source mode: the library again
    // Moves the recipe away from 0 again, so that the reset by source mode can be seen below.
    f.RecipeBox.select(3);
    f.CBSourceCols.setChecked(true);
    EXPECT_FALSE(f.RecipeBox.enabled());
    EXPECT_EQ(f.RecipeBox.itemIndex(), 0);
    EXPECT_EQ(app.bricks.library.ColourCount(), 8);
    EXPECT_EQ(f.ColorsList.count(), 8);
    EXPECT_EQ(f.ColorsList.checkedCount(), 8);
    // The ten types come from the built palette and replace the 16 of the Lego library.
    EXPECT_EQ(app.bricks.library.BrickTypeCount(), 10);
    // With source mode on, a new count builds the palette again at once, and the plan below works
    // with its 5 colours.
    f.LegoCols.setValue(5);
    EXPECT_EQ(app.bricks.library.ColourCount(), 5);
    CreateBrickPatterns(app);
    EXPECT_EQ(app.bricks.ColourShades.size(), 5u);

    f.CBSourceCols.setChecked(false);
    EXPECT_TRUE(f.RecipeBox.enabled());
    EXPECT_EQ(app.bricks.library.ColourCount(), 32);
    // Recipe 0 is every colour of the library again.
    f.ColorsList.setChecked(4, false);
    // Colour 4 was unchecked just before, so that recipe 0 has something to restore.
    f.RecipeBox.select(0);
    EXPECT_EQ(f.ColorsList.checkedCount(), 32);
}

// A picture of four colours asked for 16 lists 16 colours, every one checked.
TEST_F(BricksPanelTest, SourceColoursListAsManyAsAskedFor) {
    givePicture(80, 80);
    const Color quarters[] = {Color::fromRgb(250, 20, 20), Color::fromRgb(20, 250, 20), Color::fromRgb(20, 20, 250),
                              Color::fromRgb(240, 240, 30)};
    // The index is row half times 2 plus column half: pixel (50, 10) gives 0 * 2 + 1 = 1, the
    // second colour.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            app.bitmaps.SourceBmp.setPixel(x, y, toPixel(quarters[(y / 40) * 2 + x / 40]));
    f.LegoCols.setValue(16);
    f.CBSourceCols.setChecked(true);
    EXPECT_EQ(app.bricks.library.ColourCount(), 16);
    EXPECT_EQ(f.ColorsList.count(), 16);
    EXPECT_EQ(f.ColorsList.checkedCount(), 16);
}

TEST_F(BricksPanelTest, HandlersWaitWhileAPlanRuns) {
    const QString caption = f.Label68.caption();
    // Set by hand to stand in for a plan in progress. The three changes below must then leave the
    // caption, the check marks and the size info alone.
    app.bricks.PlanRunning = true;
    f.HorSize.setPosition(80);
    f.RecipeBox.select(5);
    f.LegoCols.setValue(3);
    app.bricks.PlanRunning = false;
    EXPECT_EQ(f.Label68.caption(), caption);
    EXPECT_EQ(f.ColorsList.checkedCount(), 32);
    EXPECT_EQ(sizeInfoShown, 0);
}

TEST_F(BricksPanelTest, AbortDuringThePlanStillShowsAResult) {
    givePicture(60, 60);
    f.HorSize.setPosition(30);
    f.BrickSize.setValue(12);
    int pumps = 0;
    t.onPump = [&] {
        // The stop is asked for at the third message check, part way through the plan, and must
        // not throw away the work.
        if (++pumps == 3) app.flags.AbortRequested = true;
    };
    CreateBrickPatterns(app);
    EXPECT_EQ(app.bitmaps.ResultBmp.width(), 360);
    // Every cell is covered, the skipped colours by single bricks.
    int singles = 0;
    // Adds 1 for each brick of one cell.
    for (const BrickCell& c : app.bricks.BrickGrid.cells)
        singles += c.width == 1 && c.height == 1;
    EXPECT_GT(singles, 0);
    // Each brick adds 1 to every cell it spans, and cells of width 0 add nothing. A count of 1
    // everywhere means no gaps and no overlaps; 0 would be a gap and 2 an overlap.
    std::vector<int> n(app.bricks.BrickGrid.cells.size(), 0);
    const BrickPlan& plan = app.bricks.BrickGrid;
    for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x)
            for (int yy = y; yy < y + plan.at(x, y).height; ++yy)
                for (int xx = x; xx < x + plan.at(x, y).width; ++xx)
                    ++n[std::size_t(yy * plan.width + xx)];
    for (const int k : n)
        EXPECT_EQ(k, 1);
}

} // namespace
} // namespace tv
