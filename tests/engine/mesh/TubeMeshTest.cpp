/*
 * Checks the horizontal and vertical tube from the inside out. TubeWarp, which moves a grid line
 * along the bend, and TubeShadeFactor, which darkens a pixel by its place across the tube, are
 * compared with worked numbers. The fixture tests then shade a test picture, build the grids
 * directly, and run CreateMesh, where crop, grid and shade have to agree on the same frame. The
 * direct calls are given a board size, column and row counts and four sized grids first.
 */
#include "engine/mesh/TubeMesh.h"
#include "core/Numbers.h"
#include "core/PatternKinds.h"
#include "engine/mesh/MeshControls.h"
#include "engine/mesh/MeshSetup.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tv {
namespace {

struct WarpCase {
    float v, e, delta, moved; // relative distance from the axis before and after (other side)
};

class TubeWarpTest : public ::testing::TestWithParam<WarpCase> {};

// The axis lies at u in a length of 2u. For the first case a line at 750, a quarter of u above the
// axis, lands at 1229.4, and one at 1250 lands at 770.6.
TEST_P(TubeWarpTest, LineMovesToTheMirroredDistance) {
    const WarpCase c = GetParam();
    const float u = 1000.0f;
    // A line above the axis moves below it, and one below moves above.
    EXPECT_NEAR((TubeWarp(u - c.delta * u, u, c.v, c.e) - u) / u, c.moved, 1e-4f);
    EXPECT_NEAR((u - TubeWarp(u + c.delta * u, u, c.v, c.e)) / u, c.moved, 1e-4f);
}

const float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// With v = 0 the new distance is the sine of delta quarter turns, with v = 1 it is one minus the
// cosine, and 0.5 gives their mean: for 0.25 that is (0.3827 + 0.0761) / 2 = 0.2294.
INSTANTIATE_TEST_SUITE_P(Profiles, TubeWarpTest,
                         ::testing::Values(WarpCase{0.5f, 1.0f, 0.25f, 0.2294f},
                                           WarpCase{0.5f, 1.0f, 0.5f, 0.5f},
                                           WarpCase{0.5f, 1.0f, 0.75f, 0.7706f},
                                           WarpCase{0.5f, 1.0f, 1.0f, 1.0f},
                                           WarpCase{0.0f, 1.0f, 0.3f, std::sin(0.3f * kHalfPi)},
                                           WarpCase{1.0f, 1.0f, 0.3f, 1.0f - std::cos(0.3f * kHalfPi)},
                                           // A larger exponent moves the line further out.
                                           WarpCase{0.5f, 2.0f, 0.5f, 0.75f}));

// The two edges change places, 0 to 700 and 700 to 0, so the tube still spans the same length.
TEST(TubeWarp, AxisAndEdgesStay) {
    const float u = 350.0f;
    EXPECT_NEAR(TubeWarp(u, u, 0.5f, 1.0f), u, 1e-3f);
    EXPECT_NEAR(TubeWarp(0.0f, u, 0.5f, 1.0f), 2 * u, 1e-3f);
    EXPECT_NEAR(TubeWarp(2 * u, u, 0.5f, 1.0f), 0.0f, 1e-3f);
}

struct ShadeCase {
    int p;
    float factor;
};

class TubeShadeFactorTest : public ::testing::TestWithParam<ShadeCase> {};

// The short side of 10 pixels and the cross position 3 must have no influence, so both
// orientations give the same factor.
TEST_P(TubeShadeFactorTest, DarkAlongTheAxisBrightAtTheEdges) {
    const ShadeCase c = GetParam();
    // P1 = 0, P2 = 100, P3 = 30 over 1000 pixels; orientation 2 follows y, 1 follows x.
    EXPECT_NEAR(TubeShadeFactor(1.0f, 0.5f, 0.3f, 10, 1000, 3, c.p, 2), c.factor, 5e-4f);
    EXPECT_NEAR(TubeShadeFactor(1.0f, 0.5f, 0.3f, 1000, 10, c.p, 3, 1), c.factor, 5e-4f);
}

// The values follow 1 - 0.3 x exp(-5 d / 1000) with d the distance from the axis at 500. At 250
// this is 1 - 0.3 x 0.2865 = 0.9140, and at both ends 1 - 0.3 x 0.0821 = 0.9754.
INSTANTIATE_TEST_SUITE_P(Worked, TubeShadeFactorTest,
                         ::testing::Values(ShadeCase{500, 0.7f}, ShadeCase{250, 0.9140f},
                                           ShadeCase{750, 0.9140f}, ShadeCase{0, 0.9754f},
                                           ShadeCase{1000, 0.9754f}));

TEST(TubeShadeFactor, BelowHalfTheProfileIsDarkAtTheEdges) {
    // v = 0: 1 - exp(-5 p / L) rises from the edge towards the axis.
    EXPECT_NEAR(TubeShadeFactor(1.0f, 0.0f, 0.3f, 0, 1000, 0, 0, 2), 0.7f, 1e-6f);
    EXPECT_NEAR(TubeShadeFactor(1.0f, 0.0f, 0.3f, 0, 1000, 0, 1000, 2), 0.7f, 1e-6f);
    EXPECT_NEAR(TubeShadeFactor(1.0f, 0.0f, 0.3f, 0, 1000, 0, 500, 2), 1.0f - 0.3f * std::exp(-2.5f), 1e-5f);
}

struct TubeFixture : ::testing::Test {
    test::TestApp t;
    App& app = t.app;
    MeshSettings settings;
    Progress display;

    // Alpha and red vary with x and green with y, so a pixel that is moved or loses its alpha
    // shows up in the comparison.
    static Bitmap32 colourField(int w, int h) {
        Bitmap32 b(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                b.setPixel(x, y, Pixel32::fromArgb(200 + x % 50, (x * 7) % 256, (y * 5) % 256, 255));
        return b;
    }
};

TEST_F(TubeFixture, ShadeOfStrengthZeroLeavesThePicture) {
    const Bitmap32 before = colourField(64, 48);
    Bitmap32 b = before;
    for (int kind : {4, 5}) {
        // The fourth value is the strength in percent; at 0 the factor is 1 for each pixel.
        TubeShadeSettings s{kind, 0, 100, 0, 200, true};
        ApplyTubeShade(app.pictures.RimWidth, s, display, b);
        ASSERT_EQ(b.image(), before.image()) << kind;
    }
}

TEST_F(TubeFixture, ShadeDarkensAcrossTheAxisOutsideTheRim) {
    app.pictures.RimWidth = 5;
    const Bitmap32 before = colourField(100, 100);
    Bitmap32 b = before;
    TubeShadeSettings s{4, 0, 100, 30, 200, false};
    std::vector<int> shown;
    display.status = [&shown](int n) { shown.push_back(n); };
    ApplyTubeShade(app.pictures.RimWidth, s, display, b);
    EXPECT_EQ(shown, (std::vector<int>{3, 10}));
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const Pixel32 o = before.pixel(x, y), p = b.pixel(x, y);
            ASSERT_EQ(p.alpha(), o.alpha());
            if (x < 5 || y < 5 || x >= 95 || y >= 95) {
                ASSERT_EQ(p.value, o.value) << x << "," << y;
                continue;
            }
            // Kind 4 varies with y only, over the length 100 - 5.
            const float f = TubeShadeFactor(1.0f, 0.5f, 0.3f, 95, 95, x, y, 2);
            ASSERT_EQ(p.red(), int(std::nearbyint(f * float(o.red()))));
            ASSERT_EQ(p.blue(), int(std::nearbyint(f * float(o.blue()))));
        }
    }
}

TEST_F(TubeFixture, StatusNamesTheRightCylinder) {
    app.mesh.MeshCols = app.mesh.MeshRows = 5;
    app.mesh.BoardWidth = app.mesh.BoardHeight = 100;
    app.mesh.GridCols = app.mesh.GridRows = 4;
    for (const auto& [kind, text] :
         {std::pair{Kind::HorizontalTube, 15}, std::pair{Kind::VerticalTube, 16}}) {
        MeshGrids g;
        g.MeshX.resize(5, 5), g.MeshY.resize(5, 5), g.MidX.resize(5, 5), g.MidY.resize(5, 5);
        std::vector<int> shown;
        // Set anew in each turn, because the callback refers to that turn's own vector.
        display.status = [&shown](int n) { shown.push_back(n); };
        (kind == Kind::HorizontalTube ? CreateHorTubeMesh : CreateVerTubeMesh)(MosaicPartsOf(app), settings,
                                                                               display, g);
        EXPECT_EQ(shown, std::vector<int>{text}) << KindIndex(kind);
        EXPECT_EQ(app.mesh.CellCount, 16);
    }
}

struct GridCase {
    int kind;
    bool encoding;
    int cols, rows;
    float maxX, maxY; // extent of the grid: the cropped board
};

class TubeGridTest : public TubeFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(TubeGridTest, GridFillsTheCroppedBoard) {
    const GridCase c = GetParam();
    app.mesh.GridCols = c.cols;
    app.mesh.GridRows = c.rows;
    // The grid has as many lines each way as the longer side needs, so 49 x 69 gets 70 x 70 lines
    // and 69 x 69 cells; only the spacing follows the aspect.
    const int n = std::max(c.cols, c.rows) + 1;
    app.mesh.MeshCols = app.mesh.MeshRows = n;
    app.mesh.BoardWidth = app.mesh.BoardHeight = 700;
    app.flags.EncodingScript = c.encoding;
    // Set in each case, but it counts only while a video is encoded: the 49 x 69 grid then spans
    // 393.75 in height instead of 700.
    settings.videoSizeItem = 18; // 1280 x 720
    settings.p = {0, 100, 30, 0, 0, 0};
    MeshGrids g;
    g.MeshX.resize(n, n), g.MeshY.resize(n, n), g.MidX.resize(n, n), g.MidY.resize(n, n);
    (Kind(c.kind) == Kind::HorizontalTube ? CreateHorTubeMesh : CreateVerTubeMesh)(MosaicPartsOf(app),
                                                                                   settings, display, g);
    float mx = 0, my = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            mx = std::max(mx, g.MeshX(i, j)), my = std::max(my, g.MeshY(i, j));
    EXPECT_NEAR(mx, c.maxX, 0.01f);
    EXPECT_NEAR(my, c.maxY, 0.01f);
    EXPECT_EQ(app.mesh.CellCount, (n - 1) * (n - 1));
    // Cells are numbered by column, then row.
    EXPECT_EQ(app.mesh.CellX[1], int(std::nearbyint(g.MidX(2, 2))));
    // Centres start at index 2 in both directions and the second index moves first, so cell 2 is
    // (2, 3).
    EXPECT_EQ(app.mesh.CellY[2], int(std::nearbyint(g.MidY(2, 3))));
}

INSTANTIATE_TEST_SUITE_P(Aspects, TubeGridTest,
                         ::testing::Values(
                             // Portrait grid: the columns span the cropped width 49/69 of the board.
                             GridCase{4, false, 49, 69, 49.0f / 69.0f * 700.0f, 700.0f},
                             GridCase{5, false, 49, 69, 49.0f / 69.0f * 700.0f, 700.0f},
                             // Landscape grid: the rows span 49/69 of it.
                             GridCase{4, false, 69, 49, 700.0f, 49.0f / 69.0f * 700.0f},
                             // While a 16:9 video is encoded the frame's aspect wins, as in the crop.
                             GridCase{4, true, 49, 69, 700.0f, 720.0f / 1280.0f * 700.0f},
                             GridCase{5, true, 49, 69, 700.0f, 720.0f / 1280.0f * 700.0f}));

TEST_F(TubeFixture, CreateMeshDrawsTheTubeInTheCroppedFrameAndShadesIt) {
    app.flags.FormActivated = true;
    app.mesh.GridCols = 30;
    app.mesh.GridRows = 20;
    app.mesh.GridCellSize = 10;
    app.shell.PatternKind = 4;
    app.form1.TrackBarP1.setRange(-100, 100);
    app.form1.TrackBarP1.setPosition(0);
    app.form1.TrackBarP2.setRange(100, 200);
    app.form1.TrackBarP2.setPosition(100);
    app.form1.TrackBarP3.setRange(0, 100);
    app.form1.TrackBarP3.setPosition(30);
    app.form1.CBMeshOnly.setChecked(true);
    app.flags.PictureLoaded = true;
    settings.kind = 4;
    settings.p = {0, 100, 30, 0, 0, 0};
    settings.applyShade = true;
    // Has to come after the pattern kind and sliders above are set, as it reads the shade from the
    // program state.
    settings.tubeShade = ReadTubeShadeSettings(app);
    ASSERT_TRUE(CreateMesh(MosaicPartsOf(app), settings, display));
    const Bitmap32& b = app.bitmaps.ResultBmp;
    // 31 x 10, one column more than GridCols; the height follows the 30 : 20 grid, 310 / 1.5 =
    // 206.67, rounded to 207.
    ASSERT_EQ(b.width(), 310);
    ASSERT_EQ(b.height(), Round(310.0f / 1.5f));
    // The white board is shaded: about 0.7 x 255 next to the axis (the axis row itself may be a
    // line), brighter towards the edges.
    const int axis = b.height() / 2;
    int checked = 0;
    for (int y = axis - 3; y <= axis + 3; ++y) {
        int white = 0;
        for (int x = 0; x < b.width(); ++x)
            white = std::max(white, b.pixel(x, y).red());
        // The brightest pixel of a row is taken as its background; a row with a maximum of 0 is
        // wholly black and says nothing about the shade.
        if (white == 0) continue;
        ++checked;
        EXPECT_EQ(white, Round(TubeShadeFactor(1, 0.5f, 0.3f, b.width(), b.height(), 0, y, 2) * 255.0f)) << y;
        // Even 3.5 rows from the axis the factor is only about 0.724, or 185 of 255.
        EXPECT_LT(white, 190);
    }
    EXPECT_GT(checked, 3);
    // Near the top edge the factor is about 0.974, which leaves 248 of 255.
    EXPECT_GT(b.pixel(3, 2).red(), 240);
    for (int i = 1; i <= app.mesh.CellCount; ++i) {
        ASSERT_TRUE(b.contains(app.mesh.CellX[std::size_t(i)], app.mesh.CellY[std::size_t(i)])) << i;
    }
}

} // namespace
} // namespace tv
