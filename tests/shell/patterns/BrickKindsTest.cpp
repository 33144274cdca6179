#include "core/PatternKinds.h"
#include "generators/bricks/BricksPanel.h"
#include "shell/languages/LanguageIO.h"
#include "shell/patterns/PatternCreation.h"
#include "shell/patterns/PatternWiring.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv::test {
namespace {

// Kinds 17 and 18 through the kind selection and pattern creation, with the real generators.
class BrickKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadBuiltinLanguage(app);
        WirePatternCreation(app);
        InitBricks(app);
        app.flags.FormCreated = app.flags.FormActivated = true;
        app.mesh.GridCols = app.mesh.GridRows = 40;
        f.HorSize.setPosition(24);
        f.BrickSize.setValue(12);
    }
    void givePicture() {
        Bitmap32 pic(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                pic.setPixel(x, y, Pixel32::fromRgb(x * 4, 255 - y * 4, 128));
        app.bitmaps.SourceBmp = app.bitmaps.WorkSourceBmp = pic;
        app.flags.PictureLoaded = true;
    }
    TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;
};

TEST_F(BrickKindsTest, SelectingAKindLoadsItsLibrary) {
    f.PatternBox.select(KindIndex(Kind::LegoBricks));
    EXPECT_EQ(f.ColorsList.count(), 32);
    EXPECT_TRUE(f.PatPanel5.visible());
    f.RecipeBox.select(5);
    f.PatternBox.select(KindIndex(Kind::Ministeck));
    EXPECT_EQ(f.ColorsList.count(), 24);
    // The recipe shown applies to the new library.
    EXPECT_EQ(f.ColorsList.checkedCount(), 5);
    EXPECT_TRUE(f.ColorsList.checked(12));
}

TEST_F(BrickKindsTest, SourceColoursEndWithTheKindSwitch) {
    givePicture();
    f.PatternBox.select(KindIndex(Kind::LegoBricks));
    f.CBSourceCols.setChecked(true);
    EXPECT_EQ(f.ColorsList.count(), 16);
    f.PatternBox.select(KindIndex(Kind::Ministeck));
    EXPECT_FALSE(f.CBSourceCols.checked());
    EXPECT_EQ(f.ColorsList.count(), 24);
    EXPECT_TRUE(f.RecipeBox.enabled());
}

TEST_F(BrickKindsTest, UpdateButtonBuildsThePlan) {
    givePicture();
    for (const Kind kind : {Kind::LegoBricks, Kind::Ministeck}) {
        f.PatternBox.select(KindIndex(kind));
        app.bitmaps.ResultBmp = Bitmap32();
        f.UpdateBtn.click();
        EXPECT_EQ(app.bitmaps.ResultBmp.width(), 24 * 12) << KindIndex(kind);
        EXPECT_EQ(app.bitmaps.ResultBmp.height(), 24 * 12);
        EXPECT_EQ(f.Viewer.picture().width(), 24 * 12);
        EXPECT_FALSE(app.flags.Busy);
        EXPECT_FALSE(app.bricks.PlanRunning);
    }
}

// The plan is shown whole at the largest whole percent that fits: a zoom rounded up would push
// the last rows (or columns) under a scroll bar.
TEST_F(BrickKindsTest, ThePlanFitsTheViewWhole) {
    givePicture();
    struct Case {
        int viewWidth, viewHeight;
        float zoom; // 288 x 288 pixels of plan
    };
    const Case cases[] = {
        {400, 110, 38.0f}, // 38.19 % by the height
        {170, 400, 59.0f}, // 59.03 % by the width
        {600, 144, 50.0f}, // exactly half
        {300, 287, 99.0f}, // 99.65 %: not rounded up to 100
    };
    for (const Kind kind : {Kind::LegoBricks, Kind::Ministeck})
        for (const Case& c : cases) {
            f.Viewer.reportViewSize(c.viewWidth, c.viewHeight);
            f.PatternBox.select(KindIndex(kind));
            f.UpdateBtn.click();
            ASSERT_EQ(f.Viewer.picture().width(), 288);
            EXPECT_FLOAT_EQ(float(f.Viewer.zoom()), c.zoom) << c.viewWidth << "x" << c.viewHeight;
            EXPECT_LE(f.Viewer.drawnWidth(), c.viewWidth);
            EXPECT_LE(f.Viewer.drawnHeight(), c.viewHeight);
            EXPECT_FLOAT_EQ(app.engine.FitZoom, c.zoom);
        }
}

} // namespace
} // namespace tv::test
