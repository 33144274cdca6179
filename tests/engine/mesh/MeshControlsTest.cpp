/*
 * Sets sliders, spin boxes and check boxes on the main window, runs CreateMesh(app), in some tests
 * RenderMosaic(app) too, and judges the outcome by pixel counts, cell counts or whole pictures.
 * Settings travel only through the window and the App state, so a control has to be set before the
 * build that should see it. Mesh and mosaic both end up in ResultBmp, each overwriting what was
 * there. The last test does without the fixture and reads back what a build writes into the
 * window.
 */
#include "engine/mesh/MeshControls.h"
#include "core/PatternKinds.h"
#include "core/windows/KindSliderPresets.h"
#include "tests/engine/effects/EffectFixtures.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// What the main window's controls do to a mesh build and its render, read through the adapter.
class MeshFromTheWindow : public ::testing::Test {
protected:
    test::TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;
    void SetUp() override {
        app.bitmaps.SourceBmp = test::PhotoLikePicture(200, 150);
        app.bitmaps.WorkSourceBmp = app.bitmaps.SourceBmp;
        app.flags.PictureLoaded = true;
        // Without this flag CreateMesh only sets the board size and draws nothing.
        app.flags.FormActivated = true;
        app.mesh.GridCellSize = 10;
        app.mesh.GridCols = 20;
        app.mesh.GridRows = 15;
    }
    // Presets move the sliders, so a test calls this first and sets its own positions afterwards.
    void choose(Kind kind) {
        app.shell.PatternKind = KindIndex(kind);
        ApplySliderPresets(f, KindIndex(kind));
    }
    // Alpha is masked off and the match is exact, so blended shades of a colour are not counted.
    static int pixelsOf(const Bitmap32& b, Pixel32 colour) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                n += (b.pixel(x, y).value & 0xFFFFFFu) == (colour.value & 0xFFFFFFu);
        return n;
    }
};

TEST_F(MeshFromTheWindow, PenWidthDrawsTheWireFrame) {
    choose(Kind::PinchAndBlow);
    f.LineSpin.setValue(1);
    ASSERT_TRUE(CreateMesh(app));
    const int thin = pixelsOf(app.bitmaps.ResultBmp, Pixel32::fromRgb(0, 0, 0));
    f.LineSpin.setValue(3);
    ASSERT_TRUE(CreateMesh(app));
    const int thick = pixelsOf(app.bitmaps.ResultBmp, Pixel32::fromRgb(0, 0, 0));
    EXPECT_GT(thin, 500);
    // Lines three pixels wide cover nearly three times the area of thin ones; the factor of two
    // allows for pixels shared where lines cross.
    EXPECT_GT(thick, 2 * thin);
}

TEST_F(MeshFromTheWindow, SliderSizesTheCells) {
    choose(Kind::Hexagons);
    f.TrackBarP1.setPosition(0); // the smallest hexagons
    ASSERT_TRUE(CreateMesh(app));
    const int small = app.mesh.CellCount;
    f.TrackBarP1.setPosition(100);
    ASSERT_TRUE(CreateMesh(app));
    // With P3 at 10, P1 from 0 to 100 takes the hexagon layout from s = 4, h = 4 to s = 24, h =
    // 22, about 33 times the area per cell. The factor of four leaves ample room for cells lost at
    // the board's edges.
    EXPECT_GT(small, 4 * app.mesh.CellCount);
    EXPECT_GT(app.mesh.CellCount, 0);
}

TEST_F(MeshFromTheWindow, ShownGridTakesTheSwatchColour) {
    choose(Kind::PinchAndBlow);
    const Color swatch = Color::fromRgb(1, 2, 3);
    f.GridShape.setSelected(swatch);
    // The hidden run comes first and must find no such pixel, which shows that the mosaic itself
    // lacks the swatch colour and that the later count comes from the grid lines.
    for (const bool shown : {false, true}) {
        f.GridShow.setChecked(shown);
        ASSERT_TRUE(CreateMesh(app));
        RenderMosaic(app);
        const int lines = pixelsOf(app.bitmaps.ResultBmp, Pixel32::fromRgb(1, 2, 3));
        if (shown)
            EXPECT_GT(lines, 500);
        else
            EXPECT_EQ(lines, 0);
    }
}

TEST_F(MeshFromTheWindow, TubeShadeTakesItsDepthFromTheSliders) {
    choose(Kind::HorizontalTube);
    struct Pictures {
        QImage mesh, mosaic;
    };
    // Every build from the same start: the same random draws, no board or picture kept.
    auto build = [&](bool shade, int depth) {
        app.random.seed(12345);
        app.bitmaps.ResultBmp = Bitmap32();
        app.engine.render = RenderWork();
        f.ApplyShade.setChecked(shade);
        f.TrackBarP3.setPosition(depth);
        EXPECT_TRUE(CreateMesh(app));
        // Pixels compared, whatever format the steps leave the bitmap in.
        Pictures p{app.bitmaps.ResultBmp.image().convertToFormat(QImage::Format_ARGB32), {}};
        // The render replaces the wire frame in ResultBmp, so the mesh picture has to be taken
        // before this call.
        RenderMosaic(app);
        p.mosaic = app.bitmaps.ResultBmp.image().convertToFormat(QImage::Format_ARGB32);
        return p;
    };
    const Pictures plain = build(false, 0);
    const Pictures noDepth = build(true, 0); // the shade leaves every pixel
    EXPECT_EQ(noDepth.mesh, plain.mesh);
    EXPECT_EQ(noDepth.mosaic, plain.mosaic);
    const Pictures deep = build(true, 60);
    const Pixel32 white = Pixel32::fromRgb(255, 255, 255);
    // The shade has to darken more than half of the mesh's white background.
    EXPECT_LT(pixelsOf(Bitmap32::fromImage(deep.mesh), white),
              pixelsOf(Bitmap32::fromImage(plain.mesh), white) / 2);
    EXPECT_NE(deep.mosaic, plain.mosaic);
}

TEST(MeshControlsTest, TheTwirlShowsItsCellCountAndStatusInTheWindow) {
    test::TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;
    app.texts.VariableTexts[13] = QStringLiteral("Creating twirls");
    app.flags.FormActivated = true;
    // The board side is (174 + 1) * 20 = 3500, the size for which the slider values below give 621
    // cells.
    app.mesh.GridCols = app.mesh.GridRows = 174;
    app.mesh.GridCellSize = 20;
    app.shell.PatternKind = 2;
    f.TrackBarP1.setPosition(0);
    f.TrackBarP2.setPosition(25);
    f.TrackBarP3.setPosition(0);
    f.TrackBarP4.setPosition(0);
    f.TrackBarP5.setPosition(20);
    f.TrackBarP6.setPosition(0);
    QStringList statuses;
    // The status text belongs to the running build, so it is sampled at each pump instead of being
    // read after the return.
    t.onPump = [&] { statuses << f.StatusBar.panelText(1); };
    ASSERT_TRUE(CreateMesh(app));
    EXPECT_EQ(f.Label13.caption(), QStringLiteral("621"));
    EXPECT_TRUE(statuses.contains(QStringLiteral(" Creating twirls")));
    EXPECT_FALSE(f.GaugeBar.visible());
}

} // namespace
} // namespace tv
