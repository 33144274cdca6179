/*
 * Renders mosaics from small meshes and checks the pixels, the cell counter, the progress gauge
 * and the log. A fixture draws the mesh lines into ResultBmp, puts the picture into WorkSourceBmp
 * and adds a seed for each cell; RenderMosaic then replaces the mesh in ResultBmp with the mosaic.
 * A second render in the same test therefore needs the fixture called again, while settings and
 * flags carry over. The sampling of one cell is tested directly on plain bitmaps, and the last two
 * tests let CreateMesh build the mesh instead of drawing it by hand.
 */
#include "engine/render/MosaicRenderer.h"
#include "engine/mesh/MeshControls.h"
#include "engine/mesh/MeshSetup.h"
#include "engine/progress/ProgramProgress.h"
#include "platform/graphics/canvas/Canvas.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <set>

namespace tv {
namespace {

// None of the four is black, so a black pixel in a result can only be a leftover mesh line.
constexpr Pixel32 kTopLeft = Pixel32::fromRgb(200, 40, 40);
constexpr Pixel32 kTopRight = Pixel32::fromRgb(40, 200, 40);
constexpr Pixel32 kBottomLeft = Pixel32::fromRgb(40, 40, 200);
constexpr Pixel32 kBottomRight = Pixel32::fromRgb(200, 200, 40);

// The limit of 20 matches the cross: line pixels at x = 20 or y = 20 belong to the right or lower
// quadrant.
Pixel32 quadrant(int x, int y) {
    if (y < 20) return x < 20 ? kTopLeft : kTopRight;
    return x < 20 ? kBottomLeft : kBottomRight;
}

// The mask drops the alpha byte, so black counts whatever its opacity.
bool isBlack(Pixel32 p) {
    return (p.value & 0xFFFFFF) == 0;
}

// The members are built in the order they stand: app refers into t, and display is made from app,
// so neither may move above what it uses.
struct RenderFixture : ::testing::Test {
    test::TestApp t;
    App& app = t.app;
    RenderSettings settings;
    Progress display = ProgramProgress(app);

    RenderFixture() {
        app.flags.PictureLoaded = true;
        app.flags.FormActivated = true;
    }

    // A 40 x 40 mesh of a one-pixel black cross over a source of four flat quadrants.
    void crossFixture() {
        Bitmap32& mesh = app.bitmaps.ResultBmp;
        mesh.setSize(40, 40);
        for (int i = 0; i < 40; ++i) {
            mesh.setPixel(20, i, Pixel32::fromRgb(0, 0, 0));
            mesh.setPixel(i, 20, Pixel32::fromRgb(0, 0, 0));
        }
        Bitmap32& source = app.bitmaps.WorkSourceBmp;
        source.setSize(40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                source.setPixel(x, y, quadrant(x, y));
        // Clearing first lets a test call the fixture again without piling up seeds from the
        // earlier round.
        app.mesh.clearCells();
        app.mesh.setCentre(10, 10);
        // One seed in the middle of each quadrant. The sampling window of seed 10 reads 0 to 18
        // and that of seed 30 reads 20 to 38, so it stays within one flat colour and the mean is
        // exact.
        for (int s : {10, 30})
            for (int u : {10, 30})
                app.mesh.addCell(s, u);
        app.mesh.CropRect = {};
    }

    // A size x size board of cells of 10 pixels (and a narrow last row and column): 84 gives 8 x 8.
    void gridFixture(int size = 84) {
        Bitmap32& mesh = app.bitmaps.ResultBmp;
        mesh.setSize(size, size);
        // For size 84 the lines stand at 10, 20, ..., 80 and the strip from 81 to 83 gets no seed
        // of its own. For size 300 they end at 290 and the last cell, 291 to 299, does get one,
        // which makes 30 x 30 = 900 seeds.
        for (int k = 10; k < size - 3; k += 10)
            for (int i = 0; i < size; ++i) {
                mesh.setPixel(k, i, Pixel32::fromRgb(0, 0, 0));
                mesh.setPixel(i, k, Pixel32::fromRgb(0, 0, 0));
            }
        // With a flat source a coloured cell has one possible value, so tests can tell coloured
        // from uncoloured without working out means.
        app.bitmaps.WorkSourceBmp.setSize(size, size, Pixel32::fromRgb(90, 120, 150));
        app.mesh.clearCells();
        app.mesh.setCentre(5, 5);
        for (int y = 5; y < size - 4; y += 10)
            for (int x = 5; x < size - 4; x += 10)
                app.mesh.addCell(x, y);
    }
};

TEST_F(RenderFixture, EveryCellTakesItsQuadrantColourAndTheLinesVanish) {
    crossFixture();
    RenderMosaic(MosaicPartsOf(app), settings, display);
    const Bitmap32& r = app.bitmaps.ResultBmp;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const Pixel32 p = r.pixel(x, y);
            EXPECT_FALSE(isBlack(p)) << x << "," << y;
            const bool onCross = x == 20 || y == 20;
            // The line pixels take the cell to their right, else the one below; the crossing and
            // the last two pixels of the row line keep the blurred source.
            if (!onCross) {
                EXPECT_EQ(p, quadrant(x, y)) << x << "," << y;
            } else if (x == 20 && y != 20) {
                EXPECT_EQ(p, quadrant(21, y)) << x << "," << y;
            } else if (y == 20 && x != 20 && x < 38) {
                EXPECT_EQ(p, quadrant(x, 21)) << x << "," << y;
            }
        }
    }
}

TEST_F(RenderFixture, ShowGridPaintsTheLinesInTheMeshColour) {
    crossFixture();
    settings.showGrid = true;
    // Pure blue is none of the quadrant colours, so a line pixel that took a cell's colour would
    // be noticed.
    settings.meshColor = Color::fromRgb(0, 0, 255);
    RenderMosaic(MosaicPartsOf(app), settings, display);
    const Bitmap32& r = app.bitmaps.ResultBmp;
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(r.pixel(20, i), Pixel32::fromRgb(0, 0, 255)) << i;
        EXPECT_EQ(r.pixel(i, 20), Pixel32::fromRgb(0, 0, 255)) << i;
    }
    EXPECT_EQ(r.pixel(5, 5), kTopLeft);
}

TEST_F(RenderFixture, ACellWhoseWindowLiesInTheRimTurnsWhite) {
    crossFixture();
    // On 40 pixels a rim of 25 from both sides meets in the middle, so no window has a pixel left
    // to sample. The cells must then turn white rather than take a mean of nothing.
    app.pictures.RimWidth = 25;
    RenderMosaic(MosaicPartsOf(app), settings, display);
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(10, 10), Pixel32::fromRgb(255, 255, 255));
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(30, 30), Pixel32::fromRgb(255, 255, 255));
}

TEST_F(RenderFixture, SkipCentreLeavesTheMiddleCellWhite) {
    gridFixture();
    settings.skipCentre = true;
    RenderMosaic(MosaicPartsOf(app), settings, display);
    // The seed at (45, 45) belongs to the cell from 41 to 49, which holds the picture's middle at
    // 42. The centre that the fixture sets, (5, 5), does not decide which cell is left out.
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(45, 45), Pixel32::fromRgb(255, 255, 255));
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(25, 25), Pixel32::fromRgb(90, 120, 150));
}

// The seed, the rim and what the sampling should find. A count of 0 means that there is no mean to
// compare, so meanRed is ignored then.
struct SampleCase {
    int x, y, rim;
    int count;
    int meanRed; // the mean of the sampled columns
};

class SampleCellTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleCellTest, SamplesEverySecondPixelOfTheWindowOutsideTheRim) {
    const SampleCase c = GetParam();
    const Color marker = Color::fromRgb(5, 6, 7);
    // The whole result bitmap carries the marker colour, so every pixel counts as part of the
    // cell, and just the window, the picture's edge and the rim limit the samples.
    const Bitmap32 result(100, 100, toPixel(marker));
    Bitmap32 source(100, 100);
    // Red holds the column and green the row, so the mean colour tells where the samples lay. The
    // cases use x = y, hence one expected value serves both channels.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            source.setPixel(x, y, Pixel32::fromRgb(x, y, 0));
    const CellSample s = SampleCell(result, source, c.x, c.y, marker, c.rim);
    EXPECT_EQ(s.count, c.count);
    if (c.count > 0) {
        EXPECT_EQ(s.mean.red(), c.meanRed);
        EXPECT_EQ(s.mean.green(), c.meanRed);
    }
}

// The window runs from 10 before the seed to 9 after it, cut at the picture's edge. Seed 3 reads
// 0, 2, ..., 12, which is 7 columns by 7 rows = 49 samples with mean 6; seed 99 reads 89, 91, ...,
// 99, which is 6 x 6 = 36 with mean 94. With rim 25 the windows of seeds 10 and 3 end inside the
// rim, so nothing is counted.
INSTANTIATE_TEST_SUITE_P(Windows, SampleCellTest,
                         ::testing::Values(SampleCase{10, 10, 0, 100, 9},  // 0, 2, ..., 18
                                           SampleCase{3, 3, 0, 49, 6},     // 0, 2, ..., 12
                                           SampleCase{50, 50, 0, 100, 49}, // 40, 42, ..., 58
                                           SampleCase{10, 10, 25, 0, 0}, SampleCase{3, 3, 25, 0, 0},
                                           SampleCase{99, 99, 0, 36, 94})); // 89 .. 99 stops at the edge

TEST_F(RenderFixture, SeedsOutsideThePictureAreSkipped) {
    crossFixture();
    app.mesh.addCell(40, 10); // x = W is outside
    app.mesh.addCell(-1, 10);
    app.mesh.addCell(10, 40);
    RenderMosaic(MosaicPartsOf(app), settings, display);
    // Coordinates run from 0 to 39, so three of the seven seeds fall outside. A skipped seed must
    // not advance the counter, which would otherwise end above 5.
    EXPECT_EQ(app.mesh.CellColorCounter, 5);
}

TEST_F(RenderFixture, CancellingLeavesAPartlyColouredResultWithoutFinishing) {
    gridFixture();
    settings.finish.autoAlias = true;
    app.pictures.RimWidth = 2;
    qint64 clock = 0;
    // The clock moves 100 ms each time it is read, so a pump that waits for its interval comes due
    // without real waiting.
    app.service.setClock([&] { return QDateTime::fromMSecsSinceEpoch(clock += 100); });
    int pumps = 0;
    t.onPump = [&] {
        // The request arrives during the third pump, in the middle of the colouring, as a user's
        // click would.
        if (++pumps == 3) app.flags.AbortRequested = true;
    };
    RenderMosaic(MosaicPartsOf(app), settings, display);
    const Bitmap32& r = app.bitmaps.ResultBmp;
    EXPECT_EQ(r.pixel(15, 5), Pixel32::fromRgb(90, 120, 150));   // an early cell is coloured
    EXPECT_EQ(r.pixel(75, 75), Pixel32::fromRgb(255, 255, 255)); // the last is not
    // Auto-alias and a rim of 2 are switched on so that finishing would leave traces: a smoothed
    // line would no longer be black here, and a white rim would put 255 at (0, 5).
    EXPECT_TRUE(isBlack(r.pixel(10, 40)));                       // lines stay, no anti-alias
    EXPECT_EQ(r.pixel(0, 5).red(), 90);                          // no white rim
    EXPECT_LT(app.mesh.CellColorCounter, 20);
}

// The gauge as the render drives it: each maximum it is given, with the positions that follow it.
struct GaugeRecord {
    struct Phase {
        int max;
        std::vector<int> positions;
    };
    std::vector<Phase> phases;
    bool shown = false;

    // The callbacks hold a pointer to this record, so it has to stay in place and outlive the
    // Progress it returns.
    Progress progress() {
        Progress p;
        p.gaugeMax = [this](int max) { phases.push_back({max, {}}); };
        p.gaugePosition = [this](int position) {
            // A failed ASSERT returns from the callback alone, which keeps back() from being
            // called on an empty vector.
            ASSERT_FALSE(phases.empty()) << "a position before any maximum";
            phases.back().positions.push_back(position);
        };
        p.gaugeShown = [this](bool s) { shown = s; };
        return p;
    }
};

int DistinctCount(const std::vector<int>& v) {
    return int(std::set<int>(v.begin(), v.end()).size());
}

// The colouring counts cells (every third one) and the line removal rows, each moving as the work
// goes rather than jumping to the end in one step.
TEST_F(RenderFixture, TheGaugeCountsTheCellsThenTheRowsAsTheyAreDone) {
    gridFixture(300);
    // Read before the render, as the expected maxima of the two phases.
    const int cells = app.mesh.CellCount, rows = app.bitmaps.ResultBmp.height();
    ASSERT_GT(cells, 800);
    GaugeRecord gauge;
    Progress progress = gauge.progress();
    RenderMosaic(MosaicPartsOf(app), settings, progress);

    ASSERT_EQ(gauge.phases.size(), 2u);
    const GaugeRecord::Phase& colouring = gauge.phases[0];
    EXPECT_EQ(colouring.max, cells);
    ASSERT_FALSE(colouring.positions.empty());
    EXPECT_TRUE(std::is_sorted(colouring.positions.begin(), colouring.positions.end()));
    for (int p : colouring.positions) {
        // Positions come at every third cell, so with 900 cells they are multiples of 3 up to 900.
        EXPECT_EQ(p % 3, 0) << p;
        EXPECT_LE(p, cells);
    }
    // Enough separate values to rule out a gauge that jumps from the start to the end.
    EXPECT_GE(DistinctCount(colouring.positions), 10);
    // Within three of the end: for 900 cells the last multiple of 3 above 897 is 900 itself.
    EXPECT_GT(colouring.positions.back(), cells - 3);

    const GaugeRecord::Phase& lines = gauge.phases[1];
    EXPECT_EQ(lines.max, rows);
    // The run ends by putting the gauge back to 0 and hiding it.
    std::vector<int> removal = lines.positions;
    ASSERT_GE(removal.size(), 2u);
    EXPECT_EQ(removal.back(), 0);
    // The closing zeros are taken off before the order is checked, since a fall back to 0 would
    // break the rising sequence. What remains has to end at the last row, 299 for a height of 300.
    while (!removal.empty() && removal.back() == 0)
        removal.pop_back();
    ASSERT_FALSE(removal.empty());
    EXPECT_TRUE(std::is_sorted(removal.begin(), removal.end()));
    EXPECT_GE(DistinctCount(removal), 10);
    EXPECT_EQ(removal.back(), rows - 1);
    EXPECT_FALSE(gauge.shown);
}

TEST_F(RenderFixture, TheLoadedMaskKeepsItsSizeAndIsUsedOnlyWhenLoaded) {
    crossFixture();
    settings.finish.applyMask = true;
    // The mask is black but its flag is still unset, so if it were used the cell would come out
    // white.
    app.bitmaps.MaskBmp.setSize(10, 10, Pixel32::fromRgb(0, 0, 0));
    RenderMosaic(MosaicPartsOf(app), settings, display); // no mask loaded: the black mask takes no part
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(5, 5), kTopLeft);

    crossFixture();
    app.flags.MaskLoaded = true;
    app.bitmaps.MaskBmp.setSize(10, 10, Pixel32::fromRgb(255, 255, 255));
    RenderMosaic(MosaicPartsOf(app), settings, display);
    // Fitting the mask to the 40 x 40 picture must work on a copy, or the loaded mask would be
    // replaced by a scaled one.
    EXPECT_EQ(app.bitmaps.MaskBmp.width(), 10);
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(5, 5), kTopLeft);

    crossFixture();
    // MaskLoaded is still set from the round before, so the black mask counts this time and
    // whitens the picture.
    app.bitmaps.MaskBmp.setSize(10, 10, Pixel32::fromRgb(0, 0, 0));
    RenderMosaic(MosaicPartsOf(app), settings, display);
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(5, 5), Pixel32::fromRgb(255, 255, 255));
}

// A disc outline on white: the corners lie outside the pattern.
void discFixture(App& app) {
    Bitmap32& mesh = app.bitmaps.ResultBmp;
    mesh.setSize(40, 40);
    Canvas canvas(mesh);
    canvas.setPen(kBlack, 1);
    // A clear brush draws the outline alone and leaves the inside white, to be coloured by the
    // render.
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.ellipse(4, 4, 36, 36);
    app.bitmaps.WorkSourceBmp.setSize(40, 40, Pixel32::fromRgb(70, 80, 90));
    app.mesh.clearCells();
    // No cell is added; the centre is the one starting point given for the disc, and its inside is
    // expected to be coloured all the same.
    app.mesh.setCentre(20, 20);
    app.mesh.CropRect = {};
}

TEST_F(RenderFixture, CornersOutsideThePatternAreFilledUnlessTheMaskTakesPart) {
    discFixture(app);
    RenderMosaic(MosaicPartsOf(app), settings, display);
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(3, 3), Pixel32::fromRgb(70, 80, 90));
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(20, 20), Pixel32::fromRgb(70, 80, 90));

    discFixture(app);
    app.flags.MaskLoaded = true;
    settings.finish.applyMask = true;
    // A white mask changes no pixel, so the white corner at (3, 3) shows that the filling was left
    // out, not that the mask painted it.
    app.bitmaps.MaskBmp.setSize(40, 40, Pixel32::fromRgb(255, 255, 255));
    RenderMosaic(MosaicPartsOf(app), settings, display);
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(3, 3), Pixel32::fromRgb(255, 255, 255));
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(20, 20), Pixel32::fromRgb(70, 80, 90));
}

// Kind 6 with two seeds that carry a radius as third value, on a result without mesh lines. The
// base constructor runs first and sets the flags. Pixel (2, 58) lies outside both discs and serves
// as the background check.
struct SphereFixture : RenderFixture {
    SphereFixture() {
        settings.kind = 6;
        app.bitmaps.ResultBmp.setSize(60, 60);
        app.bitmaps.WorkSourceBmp.setSize(60, 60, Pixel32::fromRgb(30, 60, 90));
        app.mesh.clearCells();
        app.mesh.setCentre(30, 30);
        app.mesh.addCell(15, 15, 3); // smaller than the cached range
        app.mesh.addCell(40, 40, 10);
    }
};

TEST_F(SphereFixture, AMissingGlassPictureIsLoggedAndTheSpheresArePlain) {
    settings.glassFx = true;
    settings.glassFile = t.dir.filePath("missing.png");
    QStringList log;
    // The callback writes into the local list, so the list is declared before the render and
    // outlives it.
    display.log = [&](const QString& line) { log << line; };
    RenderMosaic(MosaicPartsOf(app), settings, display);
    // One line for the whole render, not one per sphere; the size is asserted first because the
    // next check reads the first entry.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("missing.png"));
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(40, 40), Pixel32::fromRgb(30, 60, 90));
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(15, 15), Pixel32::fromRgb(30, 60, 90));
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(2, 58), Pixel32::fromRgb(255, 255, 255));
}

TEST_F(SphereFixture, GlassSpheresAreTintedAndRadiiOutsideTheCacheDrawnPlain) {
    // An opaque black glass picture: tinted, it covers its square in the mean colour.
    const QString file = t.dir.filePath("glass.png");
    QImage glass(16, 16, QImage::Format_RGB32);
    glass.fill(Qt::black);
    ASSERT_TRUE(QImageWriter(file).write(glass));
    settings.glassFx = true;
    settings.glassFile = file;
    RenderMosaic(MosaicPartsOf(app), settings, display);
    const Bitmap32& r = app.bitmaps.ResultBmp;
    EXPECT_EQ(r.pixel(40, 40), Pixel32::fromRgb(30, 60, 90));
    // (31, 31) is 9 columns and 9 rows from the centre, about 12.7 pixels away, so a plain disc of
    // radius 10 would not reach it. Its colour proves that the glass picture was drawn over the
    // square from 30 to 49.
    EXPECT_EQ(r.pixel(31, 31), Pixel32::fromRgb(30, 60, 90)); // corner of the 20 x 20 square
    EXPECT_EQ(r.pixel(15, 15), Pixel32::fromRgb(30, 60, 90)); // radius 3: a plain disc
    EXPECT_EQ(r.pixel(2, 58), Pixel32::fromRgb(255, 255, 255));
}

TEST_F(RenderFixture, MosaicOfAPinchMeshIsWrittenForViewing) {
    app.mesh.GridCols = 30;
    app.mesh.GridRows = 40;
    app.mesh.GridCellSize = 10;
    Bitmap32& source = app.bitmaps.WorkSourceBmp;
    source.setSize(300, 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300; ++x)
            source.setPixel(x, y, Pixel32::fromRgb(x * 255 / 299, y * 255 / 399, 128));
    // Blue stays at 128 over the whole gradient, so no source pixel is black and the count below
    // finds leftover lines alone.
    MeshSettings mesh;
    mesh.kind = 0;
    mesh.p = {60, 50, 0, 0, 0, 0};
    // CreateMesh has to come first, since it supplies the lines and the seeds that the render
    // works from.
    ASSERT_TRUE(CreateMesh(MosaicPartsOf(app), mesh, display));
    RenderMosaic(MosaicPartsOf(app), settings, display);
    const Bitmap32& r = app.bitmaps.ResultBmp;
    ASSERT_EQ(r.width(), 308);
    ASSERT_EQ(r.height(), 410);
    int black = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            black += isBlack(r.pixel(x, y));
    EXPECT_EQ(black, 0);
    // Colours follow the gradient: red grows to the right, green downwards.
    EXPECT_LT(r.pixel(20, 200).red(), r.pixel(280, 200).red());
    EXPECT_LT(r.pixel(150, 20).green(), r.pixel(150, 390).green());

    // The directory and the picture in it are deleted at the end of the scope, so the test checks
    // that writing succeeds and leaves nothing behind.
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QImageWriter(dir.filePath(QStringLiteral("pinch_mosaic.png"))).write(r.to24()));
}

TEST_F(RenderFixture, LargeCircularBuildOnA0PaperStaysWithinStorage) {
    app.mesh.GridCols = 701; // A0 portrait, cell 10
    app.mesh.GridRows = 992;
    app.mesh.GridCellSize = 10;
    Bitmap32& source = app.bitmaps.WorkSourceBmp;
    source.setSize(702, 993);
    // The & 255 wraps the coordinates into byte range, as the source is wider and higher than 256
    // pixels.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, Pixel32::fromRgb(x & 255, y & 255, (x + y) & 255));
    MeshSettings mesh;
    mesh.kind = 1;
    mesh.p = {20, 0, 0, 0, 0, 0};
    ASSERT_TRUE(CreateMesh(MosaicPartsOf(app), mesh, display));
    EXPECT_EQ(app.mesh.BoardWidth, 9930);
    EXPECT_GT(app.mesh.CellCount, 250000);
    // Checked before the render, which relies on the stored cells; a failed ASSERT ends the test
    // here.
    ASSERT_TRUE(app.mesh.cellsValid());
    // The render has a kind of its own, set to the same value as the kind the mesh was made with.
    settings.kind = 1;
    RenderMosaic(MosaicPartsOf(app), settings, display);
    const Bitmap32& r = app.bitmaps.ResultBmp;
    EXPECT_EQ(r.height(), 9930);
    // One pixel away from the border stands for the picture; scanning a result 9930 rows high
    // would take long.
    EXPECT_FALSE(isBlack(r.pixel(r.width() / 2, r.height() / 3)));
}

} // namespace
} // namespace tv
