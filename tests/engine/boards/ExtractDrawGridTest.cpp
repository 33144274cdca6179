#include "engine/boards/ExtractDrawGrid32.h"
#include "platform/graphics/Canvas.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct ExtractFixture : ::testing::Test {
    test::TestApp t;
    App& app = t.app;
    MeshDisplay display;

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
    ExtractDrawGrid32(app, b, 2.0f, display);
    ASSERT_EQ(app.mesh.CellCount, 2);
    EXPECT_EQ(app.mesh.CellX[1], 0);
    EXPECT_EQ(app.mesh.CellY[1], 0);
    EXPECT_EQ(app.mesh.CellX[2], 11);
    EXPECT_EQ(app.mesh.CellY[2], 11);
    EXPECT_EQ(log, QStringList{QStringLiteral("ExtractDrawGrid32")});
    // With a picture loaded the board itself is left as drawn.
    EXPECT_EQ(b.image(), before.image());
}

TEST_F(ExtractFixture, WithoutAPictureTheRegionsShowTheirMarkerColours) {
    Bitmap32 b = boardWithRectangle();
    app.flags.PictureLoaded = false;
    ExtractDrawGrid32(app, b, 4.0f, display);
    ASSERT_EQ(app.mesh.CellCount, 2);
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
    for (int x = 1; x <= 51; x += 10)
        c.moveTo(x, 1), c.lineTo(x, 42);
    for (int y = 1; y <= 41; y += 10)
        c.moveTo(1, y), c.lineTo(52, y);
    app.flags.PictureLoaded = true;
    ExtractDrawGrid32(app, b, 2.0f, display);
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
    ExtractDrawGrid32(app, whole, 2.0f, display);
    ASSERT_EQ(app.mesh.CellCount, 4);

    // The first pump, after row 0, is the click on "Cancel".
    t.onPump = [this] { app.flags.AbortRequested = true; };
    ExtractDrawGrid32(app, b, 2.0f, display);
    EXPECT_EQ(app.mesh.CellCount, 1);
}

TEST_F(ExtractFixture, GaugeFollowsTheRowsUnlessEncoding) {
    Bitmap32 b = boardWithRectangle();
    int shownMax = -1, last = -1;
    bool hidden = false;
    display.gaugeShow = [&](int m) { shownMax = m; };
    display.gaugePosition = [&](int p) { last = p; };
    display.gaugeHide = [&] { hidden = true; };
    ExtractDrawGrid32(app, b, 2.0f, display);
    EXPECT_EQ(shownMax, 40);
    EXPECT_EQ(last, 39);
    EXPECT_TRUE(hidden);

    shownMax = last = -1;
    hidden = false;
    app.flags.EncodingScript = true;
    ExtractDrawGrid32(app, b, 2.0f, display);
    EXPECT_EQ(shownMax, -1);
    EXPECT_EQ(last, -1);
    EXPECT_FALSE(hidden);
}

} // namespace
} // namespace tv
