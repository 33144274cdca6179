/*
 * Checks that ExtractDrawGrid32 turns a drawn board into cells, one for each region that is closed
 * by black and holds a white pixel, stored as seed points counted from 1 in the mesh. The first
 * tests use small boards whose cells can be counted by hand, and follow the log, the gauge and
 * cancelling through callbacks. The last test runs it on random boards next to PlainExtraction, a
 * simple scan with flood fills, and compares cells, colour counter, random draws and pixels. Each
 * side has its own TestApp there, so both must start from the same state.
 */
#include "engine/boards/ExtractDrawGrid32.h"
#include "engine/progress/ProgramProgress.h"
#include "engine/render/CellMarkerColor.h"
#include "platform/graphics/canvas/Canvas.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace tv {
namespace {

struct ExtractFixture : ::testing::Test {
    test::TestApp t;
    App& app = t.app;
    Progress display = ProgramProgress(app);

    static Bitmap32 boardWithRectangle() {
        Bitmap32 b(60, 40);
        Canvas c(b);
        c.setPen(kBlack);
        c.setBrushStyle(BrushStyle::Clear);
        c.rectangle(10, 10, 30, 25);
        return b;
    }
    static int whitePixels(const Bitmap32& b) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                n += (b.pixel(x, y).value & 0xFFFFFFu) == 0xFFFFFFu;
        return n;
    }
};

TEST_F(ExtractFixture, ClosedRectangleGivesTheOutsideAndTheInside) {
    Bitmap32 b = boardWithRectangle();
    const Bitmap32 before = b;
    app.flags.PictureLoaded = true;
    QStringList log;
    display.log = [&log](const QString& l) { log << l; };
    ExtractDrawGrid32(app.mesh, app.random, app.flags, b, 2.0f, display);
    ASSERT_EQ(app.mesh.CellCount, 2);
    EXPECT_EQ(app.mesh.CellX[1], 0);
    EXPECT_EQ(app.mesh.CellY[1], 0);
    // The scan goes row by row, and (11, 11) is the first white pixel inside the outline that
    // starts at (10, 10).
    EXPECT_EQ(app.mesh.CellX[2], 11);
    EXPECT_EQ(app.mesh.CellY[2], 11);
    EXPECT_EQ(log, QStringList{QStringLiteral("ExtractDrawGrid32")});
    // With a picture loaded the board itself is left as drawn.
    EXPECT_EQ(b.image(), before.image());
}

TEST_F(ExtractFixture, WithoutAPictureTheRegionsShowTheirMarkerColours) {
    Bitmap32 b = boardWithRectangle();
    app.flags.PictureLoaded = false;
    ExtractDrawGrid32(app.mesh, app.random, app.flags, b, 4.0f, display);
    ASSERT_EQ(app.mesh.CellCount, 2);
    // Both regions are painted in full, so no white is left; in mode 4 the red part is 1 for the
    // first cell and 2 for the second.
    EXPECT_EQ(whitePixels(b), 0);
    EXPECT_EQ(toColor(b.pixel(0, 0)), Color::fromRgb(1, 1, 1));
    EXPECT_EQ(toColor(b.pixel(20, 20)), Color::fromRgb(2, 1, 1));
    EXPECT_EQ(b.pixel(10, 10).value & 0xFFFFFFu, 0u);
}

TEST_F(ExtractFixture, EveryEnclosedRegionIsOneCellOnlyWhiteSeeds) {
    // A 5 x 4 grid of black lines: 20 closed boxes inside, the border strip around them outside.
    Bitmap32 b(52, 42);
    Canvas c(b);
    c.setPen(kBlack);
    // Lines at x = 1 to 51 and y = 1 to 41 close 5 columns and 4 rows. Row 0 and column 0 stay
    // white and meet at (0, 0), which makes the one region outside.
    for (int x = 1; x <= 51; x += 10)
        c.moveTo(x, 1), c.lineTo(x, 42);
    for (int y = 1; y <= 41; y += 10)
        c.moveTo(1, y), c.lineTo(52, y);
    app.flags.PictureLoaded = true;
    ExtractDrawGrid32(app.mesh, app.random, app.flags, b, 2.0f, display);
    EXPECT_EQ(app.mesh.CellCount, 1 + 20);
    for (int i = 1; i <= app.mesh.CellCount; ++i)
        EXPECT_EQ(b.pixel(app.mesh.CellX[std::size_t(i)], app.mesh.CellY[std::size_t(i)]).value & 0xFFFFFFu,
                  0xFFFFFFu);
}

TEST_F(ExtractFixture, CancelKeepsTheCellsFoundSoFar) {
    // Horizontal stripes: regions start in rows 0, 6, 11 and 16.
    Bitmap32 b(20, 20);
    Canvas c(b);
    c.setPen(kBlack);
    for (int y : {5, 10, 15})
        c.moveTo(0, y), c.lineTo(20, y);
    Bitmap32 whole = b;
    app.flags.PictureLoaded = true;
    ExtractDrawGrid32(app.mesh, app.random, app.flags, whole, 2.0f, display);
    ASSERT_EQ(app.mesh.CellCount, 4);

    // The first pump, after row 0, is the click on "Cancel".
    t.onPump = [this] { app.flags.AbortRequested = true; };
    ExtractDrawGrid32(app.mesh, app.random, app.flags, b, 2.0f, display);
    EXPECT_EQ(app.mesh.CellCount, 1);
}

TEST_F(ExtractFixture, GaugeFollowsTheRowsUnlessEncoding) {
    Bitmap32 b = boardWithRectangle();
    int shownMax = -1;
    std::vector<int> positions;
    bool hidden = false;
    display.clockMs = {}; // every row reaches the gauge
    display.gaugeMax = [&](int m) { shownMax = m; };
    display.gaugePosition = [&](int p) { positions.push_back(p); };
    display.gaugeShown = [&](bool shown) { hidden = !shown; };
    ExtractDrawGrid32(app.mesh, app.random, app.flags, b, 2.0f, display);
    EXPECT_EQ(shownMax, 40);
    ASSERT_EQ(positions.size(), 41u); // rows 0 to 39, then 0 as it is hidden
    EXPECT_EQ(positions[39], 39);
    EXPECT_EQ(positions.back(), 0);
    EXPECT_TRUE(hidden);

    // Reset to values that a gauge call would change, so the checks below show that none was made.
    shownMax = -1;
    positions.clear();
    hidden = false;
    app.flags.EncodingScript = true;
    ExtractDrawGrid32(app.mesh, app.random, app.flags, b, 2.0f, display);
    EXPECT_EQ(shownMax, -1);
    EXPECT_TRUE(positions.empty());
    EXPECT_FALSE(hidden);
}

// The extraction as a scan with one border fill per white pixel on a working copy: the
// reference that the labelled regions must match.
void PlainExtraction(App& app, Bitmap32& bitmap, float mode) {
    Bitmap32 work = bitmap;
    // Qt images share their pixels until one is changed, so this gives the working copy its own
    // before painting starts.
    work.image().detach();
    app.mesh.clearCells();
    Canvas workCanvas(work), boardCanvas(bitmap);
    for (int y = 0; y < work.height(); ++y) {
        for (int x = 0; x < work.width(); ++x) {
            // A filled region is no longer white in the working copy, so it is seeded once, by its
            // first white pixel in row order.
            if ((work.pixel(x, y).value & 0xFFFFFFu) != 0xFFFFFFu) continue;
            app.mesh.addCell(x, y);
            // Takes the counter and the random generator, so it must be called once per cell and
            // in scan order for both extractions to stay in step.
            const Color colour = CellMarkerColor(app.mesh.CellColorCounter, app.random, mode);
            workCanvas.setBrush(colour);
            // A border fill stops only at black and paints over grey and other colours, so it can
            // join white areas that these separate.
            workCanvas.floodFill(x, y, kBlack, FillStyle::Border);
            if (!app.flags.PictureLoaded) {
                boardCanvas.setBrush(colour);
                boardCanvas.floodFill(x, y, kBlack, FillStyle::Border);
            }
        }
        // Tested before messages run: a cancel that arrives in the pump after row n still lets row
        // n + 1 be scanned.
        if (app.flags.AbortRequested) return;
        app.service.processMessages();
    }
}

// Black strokes of random widths, grey and coloured marks that join regions without seeding
// them, lone black pixels and enclosed specks: what a drawn board can hold.
Bitmap32 ScribbledBoard(std::uint32_t seed, int w, int h) {
    Random random(seed);
    Bitmap32 b(w, h);
    Canvas c(b);
    for (int i = 0; i < 14; ++i) {
        c.setPen(kBlack, 1 + random(3));
        c.moveTo(random(w), random(h));
        c.lineTo(random(w), random(h));
    }
    for (int i = 0; i < 6; ++i) {
        // (0, 0, 1) is almost black, yet it neither stops a fill that looks for exact black nor
        // counts as a white seed.
        c.setPen(i % 2 ? Color::fromRgb(128, 128, 128) : Color::fromRgb(0, 0, 1), 2);
        c.moveTo(random(w), random(h));
        c.lineTo(random(w), random(h));
    }
    for (int i = 0; i < 40; ++i)
        b.setPixel(random(w), random(h), Pixel32(0xFF000000u));
    // A grey region closed by black: it has no white pixel, so no cell.
    c.setPen(kBlack, 1);
    c.setBrush(Color::fromRgb(200, 200, 200));
    c.rectangle(2, 2, 9, 8);
    // A speck of white inside a grey one.
    b.setPixel(5, 5, Pixel32(0x00FFFFFFu));
    return b;
}

struct ExtractCase {
    std::uint32_t seed;
    bool picture;
    float mode;
    int cancelAfterPump; // 0: never
};

class ExtractMatchesFills : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractMatchesFills, SameCellsColoursBoardAndRandomDrawsAsOneFillPerRegion) {
    const ExtractCase c = GetParam();
    test::TestApp got, want;
    Bitmap32 board = ScribbledBoard(c.seed, 97, 71);
    Bitmap32 reference = board;
    reference.image().detach();
    int pumps[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        test::TestApp* t = i == 0 ? &got : &want;
        t->app.flags.PictureLoaded = c.picture;
        t->app.mesh.CellColorCounter = 7;
        // A clock that moves on 50 ms a reading: every row lets messages run.
        t->app.service.setClock(
            [clock = qint64(0)]() mutable { return QDateTime::fromMSecsSinceEpoch(clock += 50); });
        t->onPump = [t, count = &pumps[i], c] {
            // The count is raised before it is compared, so it starts at 1 and a cancelAfterPump
            // of 0 does not match.
            if (++*count == c.cancelAfterPump) t->app.flags.AbortRequested = true;
        };
    }
    Progress progress = ProgramProgress(got.app);
    ExtractDrawGrid32(got.app.mesh, got.app.random, got.app.flags, board, c.mode, progress);
    PlainExtraction(want.app, reference, c.mode);

    ASSERT_GT(want.app.mesh.CellCount, 1);
    ASSERT_EQ(got.app.mesh.CellCount, want.app.mesh.CellCount);
    for (int i = 1; i <= want.app.mesh.CellCount; ++i) {
        EXPECT_EQ(got.app.mesh.CellX[std::size_t(i)], want.app.mesh.CellX[std::size_t(i)]) << i;
        EXPECT_EQ(got.app.mesh.CellY[std::size_t(i)], want.app.mesh.CellY[std::size_t(i)]) << i;
    }
    EXPECT_EQ(got.app.mesh.CellColorCounter, want.app.mesh.CellColorCounter);
    // The next numbers agree only if both generators are in the same state; the wide range makes a
    // chance match unlikely.
    EXPECT_EQ(got.app.random(1000000), want.app.random(1000000)) << "random draws out of step";
    EXPECT_TRUE(board.image() == reference.image());
}

// Modes 1, 3 and 4 run without a picture and mode 2 with one. The cancels after pumps 30 and 12
// come well before the last of the 71 rows.
INSTANTIATE_TEST_SUITE_P(Boards, ExtractMatchesFills,
                         ::testing::Values(ExtractCase{1, true, 2.0f, 0}, ExtractCase{2, false, 1.0f, 0},
                                           ExtractCase{3, false, 4.0f, 0}, ExtractCase{4, false, 3.0f, 30},
                                           ExtractCase{5, true, 2.0f, 12}));

} // namespace
} // namespace tv
