/*
 * Moves the sliders, boxes and buttons of the effect panels and checks what they leave in the
 * result bitmap, the view, the labels and the settings. The fixture wires the handlers to a new
 * program state that has no picture, so a test that needs one loads it first. The handlers have
 * done their work when a control call returns, so a check can follow on the next line. Two
 * parameterised suites inherit the same fixture and run one test body over a table.
 */
#include "shell/patterns/EffectPanels.h"
#include "engine/mesh/ParameterSnapshot.h"
#include "shell/pictures/SourcePicture.h"
#include "tests/support/TestApp.h"

#include <QDir>
#include <algorithm>
#include <vector>
#include <cmath>
#include <gtest/gtest.h>

namespace tv {
namespace {

// Red ramps with the column, green with the row, and blue swings between 28 and 228, so pixels
// differ both across and down. At w = 300 the last column has red 299 * 255 / 300 = 254.
Bitmap32 Photo(int w, int h) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y,
                       Pixel32::fromRgb((x * 255) / w, (y * 255) / h, int(128 + 100 * std::sin(x * 0.3))));
    return b;
}

struct EffectPanels : ::testing::Test {
    test::TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;

    void SetUp() override {
        WireEffectPanels(app);
        // 30 x 20 cells of 10 pixels cover 300 x 200, the size of the picture that loadPicture
        // makes.
        app.mesh.GridCellSize = 10;
        app.mesh.GridCols = 30;
        app.mesh.GridRows = 20;
        app.mesh.BoardWidth = 310;
        f.Viewer.setSize(400, 300);
    }
    // Fills the bitmap and raises the flag by hand; the file path through LoadPicture is used only
    // by the test that replaces the picture.
    void loadPicture() {
        app.bitmaps.SourceBmp = Photo(300, 200);
        app.flags.PictureLoaded = true;
    }
};

// The slider's label follows without a picture, while neither the slider nor the button may draw
// anything.
TEST_F(EffectPanels, SmartControlsDoNothingWithoutAPicture) {
    f.AmountBar.setPosition(64);
    EXPECT_EQ(f.SmartLbl7.caption(), "64");
    EXPECT_TRUE(f.Viewer.isEmpty());
    f.SubmitBtn.click();
    EXPECT_TRUE(app.bitmaps.ResultBmp.isEmpty());
    EXPECT_TRUE(f.Viewer.isEmpty());
}

TEST_F(EffectPanels, SmartSliderShowsTheWireFrameAndTakesTheSnapshot) {
    loadPicture();
    f.NestBar.setPosition(4);
    ASSERT_FALSE(f.Viewer.isEmpty());
    EXPECT_EQ(f.Viewer.picture().width(), 300);
    EXPECT_EQ(f.Viewer.picture().height(), 200);
    EXPECT_TRUE(app.bitmaps.ResultBmp.isEmpty()); // the wire frame is not the result
    // Holds when the snapshot taken by the preview matches the present settings.
    EXPECT_TRUE(ParametersUnchanged(app));
    EXPECT_EQ(app.effects.SmartThreshold, 30);
}

// Busy and "automatic" each block the preview. The slider goes to 4 and then to 5, because only a
// new position counts as a change, and the label reading 5 proves that the second move was handled
// although nothing was drawn.
TEST_F(EffectPanels, SmartSliderWaitsWhileBusyOrWithoutAutoUpdate) {
    loadPicture();
    app.flags.Busy = true;
    f.NestBar.setPosition(4);
    EXPECT_TRUE(f.Viewer.isEmpty());
    app.flags.Busy = false;
    f.CBAutomatic.setChecked(false);
    f.NestBar.setPosition(5);
    EXPECT_TRUE(f.Viewer.isEmpty());
    EXPECT_EQ(f.SmartLbl6.caption(), "5");
}

TEST_F(EffectPanels, SubmitPaintsTheGrid) {
    loadPicture();
    f.SubmitBtn.click();
    ASSERT_EQ(app.bitmaps.ResultBmp.width(), 300);
    EXPECT_EQ(app.bitmaps.ResultBmp.height(), 200);
    EXPECT_EQ(f.Viewer.picture().size(), QSize(300, 200));
}

// "Submit" paints the grid at once: the view is never handed the wire frame on the way, and the
// fit zoom and the gauge end as a wire frame left them.
TEST_F(EffectPanels, SubmitShowsOnlyThePaintedGrid) {
    loadPicture();
    std::vector<QImage> shown;
    // Records each picture the view announces, so a wire frame shown for a moment would be caught
    // even though the painted grid replaces it.
    f.Viewer.changed.connect([&] { shown.push_back(f.Viewer.picture()); });
    f.SubmitBtn.click();
    ASSERT_FALSE(shown.empty());
    const QImage painted = app.bitmaps.ResultBmp.to24();
    for (const QImage& picture : shown)
        EXPECT_EQ(picture, painted);
    // The width decides: 400 / 300 gives 133.3 percent, and the height would allow 150.
    EXPECT_FLOAT_EQ(app.engine.FitZoom, float(std::min(400.0 / 300, 300.0 / 200) * 100));
    EXPECT_EQ(f.GaugeBar.progress(), 0);
    EXPECT_TRUE(ParametersUnchanged(app));
}

struct RatioCase {
    int orient;
    const char* label;
    float ratio;
};

class GlassRatioLabels : public EffectPanels, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(GlassRatioLabels, FollowTheOrientSlider) {
    f.OrientBar.setPosition(GetParam().orient);
    EXPECT_FLOAT_EQ(app.effects.GlassRatio, GetParam().ratio);
    EXPECT_EQ(f.Label55.caption(), GetParam().label);
}

// The values fit 2 - orient / 50 in the lower half and 50 / orient in the upper: 30 gives 1.4, 100
// gives 0.5, and 51 gives 0.98, which the label rounds to 1.0.
INSTANTIATE_TEST_SUITE_P(Table, GlassRatioLabels,
                         ::testing::Values(RatioCase{0, "2.0", 2.0f}, RatioCase{100, "0.5", 0.5f},
                                           RatioCase{51, "1.0", 50.0f / 51.0f}, RatioCase{30, "1.4", 1.4f}));

TEST_F(EffectPanels, GlassSlidersPreviewOnlyWithWireFrame) {
    f.SizeBar.setPosition(10);
    EXPECT_EQ(f.Label51.caption(), "40");
    EXPECT_TRUE(app.bitmaps.ResultBmp.isEmpty()); // no picture: no preview
    loadPicture();
    f.RotBar.setPosition(20);
    EXPECT_EQ(f.Label59.caption(), "20");
    EXPECT_FALSE(app.bitmaps.ResultBmp.isEmpty());
    EXPECT_FALSE(app.flags.Busy);
    // The release renders only without "Wire frame only".
    app.bitmaps.ResultBmp = Bitmap32();
    // The result was emptied just before, so it stays empty only if the release draws nothing
    // while "wire frame only" is on.
    f.SizeBar.release();
    EXPECT_TRUE(app.bitmaps.ResultBmp.isEmpty());
    f.CBMeshOnly.setChecked(false);
    f.ShadeBox.setChecked(false);
    // The rotation is still 20 here and the result is wider than the 300 pixel source; with the
    // three sliders at 0 the next test gets exactly 300.
    EXPECT_GT(app.bitmaps.ResultBmp.width(), 300);
    EXPECT_FALSE(f.GaugeBar.visible());
    EXPECT_EQ(f.GaugeBar.progress(), 0);
}

TEST_F(EffectPanels, EmptyMaskGalleryDrawsWithoutAMask) {
    loadPicture();
    f.CBMeshOnly.setChecked(false);
    f.RandBar.setPosition(0);
    f.RotBar.setPosition(0);
    f.AngleBar.setPosition(0);
    f.FrameBox.setChecked(true); // shade on: layers, with the mask if there were one
    ASSERT_EQ(app.bitmaps.ResultBmp.width(), 300);
    // With no rotation, angle or randomness the sampled point must show its own source pixel,
    // unchanged by the shade layers.
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(162, 112), app.bitmaps.SourceBmp.pixel(162, 112));
}

// Each control either keeps the level pictures or has them rebuilt.
struct CacheCase {
    const char* name;
    std::function<void(MainWindow&)> change;
    bool rebuilt;
};

class PenCache : public EffectPanels, public ::testing::WithParamInterface<CacheCase> {};

// Builds the levels once, swaps the first for a 1 x 1 marker and changes one control. If the
// marker is still there the cache was reused; a width of 150, half of the 300 pixel picture, means
// it was rebuilt.
TEST_P(PenCache, RebuiltByContrastDepthAndColourOnly) {
    loadPicture();
    f.BrushInterSpin.setValue(3); // the first run builds the levels
    ASSERT_TRUE(app.flags.PenCacheReady);
    ASSERT_EQ(app.bitmaps.PenLevelBmps[0].width(), 150);
    app.bitmaps.PenLevelBmps[0] = Bitmap32(1, 1); // a marker the rebuild replaces
    // Emptied so that the later check proves the change did start a run; without it a control that
    // did nothing would pass as one that keeps the cache.
    app.bitmaps.ResultBmp = Bitmap32();
    GetParam().change(f);
    EXPECT_FALSE(app.bitmaps.ResultBmp.isEmpty());
    EXPECT_TRUE(app.flags.PenCacheReady);
    EXPECT_EQ(app.bitmaps.PenLevelBmps[0].width() == 150, GetParam().rebuilt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PenCache,
    ::testing::Values(CacheCase{"Length", [](MainWindow& f) { f.BrushLenSpin.setValue(12); }, false},
                      CacheCase{"Thickness", [](MainWindow& f) { f.BrushThickSpin.setValue(6); }, false},
                      CacheCase{"Angle", [](MainWindow& f) { f.BrushAngleSpin.setValue(0); }, false},
                      CacheCase{"Hatch", [](MainWindow& f) { f.CBBrushHatch.setChecked(true); }, false},
                      CacheCase{"Contrast", [](MainWindow& f) { f.BrushContrSpin.setValue(9); }, true},
                      CacheCase{"Depth", [](MainWindow& f) { f.BrushDepthSpin.setValue(4); }, true},
                      CacheCase{"DiscardColours", [](MainWindow& f) { f.CBBrushNocol.setChecked(true); },
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

// Loading lowers the ready flag, and the next run builds from the new picture: its level is 60
// wide, half of 120. The length goes from 10 to 11 because an equal value would be no change.
TEST_F(EffectPanels, NewPictureRebuildsThePenLevels) {
    loadPicture();
    f.BrushLenSpin.setValue(10);
    ASSERT_TRUE(app.flags.PenCacheReady);
    const QString file = QDir(t.dir.path()).filePath("picture.png");
    ASSERT_TRUE(Photo(120, 80).to24().save(file));
    app.shell.SourceFileName = file;
    ASSERT_TRUE(LoadPicture(app));
    EXPECT_FALSE(app.flags.PenCacheReady);
    f.BrushLenSpin.setValue(11);
    EXPECT_EQ(app.bitmaps.PenLevelBmps[0].width(), 60);
}

// The threshold controls follow the "no colour" box even without a picture, though no run starts
// and no cache is built.
TEST_F(EffectPanels, PenControlsStartNothingWithoutAPicture) {
    f.BrushLenSpin.setValue(12);
    f.CBBrushNocol.setChecked(true);
    EXPECT_TRUE(app.bitmaps.ResultBmp.isEmpty());
    EXPECT_FALSE(app.flags.PenCacheReady);
    EXPECT_TRUE(f.BrushThresSpin.enabled());
    f.CBBrushNocol.setChecked(false);
    EXPECT_FALSE(f.BrushThresSpin.enabled());
    EXPECT_FALSE(f.Label91.enabled());
}

} // namespace
} // namespace tv
