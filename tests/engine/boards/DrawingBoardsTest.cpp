/*
 * Checks how the boards are sized and filled from the grid and the picture, how a pattern picture
 * is put on the tile, and the helpers for picture area, random sign and padding. The fixture gives
 * each test a fresh TestApp with a grid of 24 by 17 cells of size 10. Board tests call loadPicture
 * first and then PrepareDrawingBoards, which reads the shared App and leaves its results there.
 * PlacePatternOnBoard comes after that, since its tile is expected at the prepared size.
 */
#include "engine/boards/DrawingBoards.h"
#include "core/PatternKinds.h"
#include "engine/boards/PatternPicture.h"
#include "engine/pictures/PictureFilters.h"
#include "platform/graphics/canvas/Canvas.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <set>

namespace tv {
namespace {

struct BoardsFixture : ::testing::Test {
    test::TestApp t;
    App& app = t.app;
    BoardsFixture() {
        app.mesh.GridCols = 24;
        app.mesh.GridRows = 17;
        app.mesh.GridCellSize = 10;
    }
    // The left half is white and the rest blue, so there is one vertical edge at x = w / 2 for the
    // edge picture to show.
    void loadPicture(int w, int h) {
        app.bitmaps.SourceBmp = Bitmap32(w, h, Pixel32::fromRgb(40, 90, 200));
        Canvas c(app.bitmaps.SourceBmp);
        c.setBrush(kWhite);
        c.fillRect(QRect(0, 0, w / 2, h));
        app.bitmaps.WorkSourceBmp = app.bitmaps.SourceBmp;
        app.bitmaps.EdgeBmp = Bitmap32(); // a picture load leaves it to be made when asked for
        app.flags.PictureLoaded = true;
    }
};

TEST_F(BoardsFixture, PreparationSizesTheSquareBoardFromTheLongerGridSide) {
    loadPicture(300, 200);
    app.shell.PatternKind = KindIndex(Kind::Kaleidoscope);
    PrepareDrawingBoards(app);
    EXPECT_EQ(app.mesh.MeshCols, 25);
    // (24 + 1) * 10: the longer side counts, as 17 rows alone would give (17 + 1) * 10 = 180.
    EXPECT_EQ(app.mesh.BoardWidth, 250);
    EXPECT_EQ(app.mesh.BoardCentreX, 125);
    for (const Bitmap32* b : {&app.bitmaps.ResultBmp, &app.bitmaps.BoardBmp, &app.bitmaps.TileBmp}) {
        EXPECT_EQ(b->width(), 250);
        EXPECT_EQ(b->height(), 250);
    }
    // The lime guide frame on the board only; the tile stays white.
    const PictureArea area = PictureAreaOnBoard(250, 250, 300, 200);
    // 300 x 200 scaled to a width of 250 is 167 high, which leaves about 42 above it. The frame
    // lies 5 inside that area, so its top is 47 and its bottom 250 - 47 = 203.
    EXPECT_EQ(area.frame, (IntRect{5, 47, 245, 203}));
    EXPECT_EQ(toColor(app.bitmaps.BoardBmp.pixel(100, area.frame.top)), Color::fromRgb(0, 255, 0));
    EXPECT_EQ(toColor(app.bitmaps.TileBmp.pixel(100, area.frame.top)), kWhite);
    EXPECT_FALSE(app.form1.Viewer.isEmpty());
}

TEST_F(BoardsFixture, WhileStrokingOnlyTheSizesChange) {
    loadPicture(300, 200);
    // With this grid a rebuilt board would be 250 wide, so a width of 10 afterwards shows that it
    // was not replaced.
    app.bitmaps.BoardBmp = Bitmap32(10, 10);
    app.flags.Stroking = true;
    PrepareDrawingBoards(app);
    EXPECT_EQ(app.mesh.BoardWidth, 250);
    EXPECT_EQ(app.bitmaps.BoardBmp.width(), 10);
}

// Grey pixels of the edge picture inside the guide frame of the board.
int edgePixelsInside(const Bitmap32& board, const IntRect& frame) {
    int n = 0;
    // The margin of 2 keeps the lime line of the frame out of the count, as every pixel that is
    // not white is counted.
    for (int y = frame.top + 2; y < frame.bottom - 2; ++y)
        for (int x = frame.left + 2; x < frame.right - 2; ++x)
            n += toColor(board.pixel(x, y)) != kWhite;
    return n;
}

TEST_F(BoardsFixture, TheGuideResamplesACopyOfTheEdgePicture) {
    loadPicture(300, 200);
    PrepareDrawingBoards(app);
    // The edge picture is made for the guide and drawn inside the frame.
    ASSERT_EQ(app.bitmaps.EdgeBmp.width(), 300);
    const QImage edges = app.bitmaps.EdgeBmp.image();
    EXPECT_GT(edgePixelsInside(app.bitmaps.BoardBmp, PictureAreaOnBoard(250, 250, 300, 200).frame), 0);
    app.mesh.GridCols = 49;
    PrepareDrawingBoards(app);
    EXPECT_EQ(app.bitmaps.EdgeBmp.image(), edges);
    // The edge picture is drawn inside the frame on the larger board too.
    const PictureArea area = PictureAreaOnBoard(500, 500, 300, 200);
    EXPECT_EQ(area.pictureWidth, 500);
    EXPECT_EQ(area.pictureHeight, 333);
    EXPECT_GT(edgePixelsInside(app.bitmaps.BoardBmp, area.frame), 0);
    EXPECT_EQ(edgePixelsInside(app.bitmaps.TileBmp, area.frame), 0);
}

TEST(PictureAreaTest, PortraitSourcesFillTheHeight) {
    const PictureArea a = PictureAreaOnBoard(400, 400, 100, 200);
    // 100 x 200 doubles to 200 x 400, so the picture starts at x = (400 - 200) / 2 = 100 and the
    // frame 5 further in.
    EXPECT_EQ(a.frame, (IntRect{105, 5, 295, 395}));
    EXPECT_EQ(a.pictureWidth, 200);
    EXPECT_EQ(a.pictureHeight, 400);
    // A source of 0 x 0 has no ratio to scale by; its width comes out as 0.
    EXPECT_EQ(PictureAreaOnBoard(400, 400, 0, 0).pictureWidth, 0);
}

TEST(RandomSignTest, GivesBothSignsAndNothingElse) {
    Random random(3);
    std::set<int> seen;
    int plus = 0;
    for (int i = 0; i < 2000; ++i) {
        const int s = RandomSign(random);
        seen.insert(s);
        plus += s == 1;
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 1}));
    // Accepts a share of plus signs from 0.46 to 0.56; the standard deviation over 2000 draws is
    // only about 0.011.
    EXPECT_NEAR(plus / 2000.0, 0.51, 0.05);
}

TEST_F(BoardsFixture, PatternPictureIsSquaredThresholdedAndPlacedOnTheBoard) {
    loadPicture(300, 200);
    PrepareDrawingBoards(app);
    // A 400 x 200 picture: black left half, light grey right half.
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(qRgb(235, 235, 235));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    const QString path = t.dir.filePath(QStringLiteral("pattern.png"));
    ASSERT_TRUE(picture.save(path));
    app.shell.PatternImageFileName = path;
    ASSERT_TRUE(PlacePatternOnBoard(app));
    const Bitmap32& tile = app.bitmaps.TileBmp;
    ASSERT_EQ(tile.width(), 250);
    ASSERT_EQ(tile.height(), 250);
    std::set<std::uint32_t> values;
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            values.insert(tile.pixel(x, y).value & 0xFFFFFFu);
    // The grey 235 and any blends from scaling must have become pure black or white, or a third
    // value would be in the set.
    EXPECT_EQ(values, (std::set<std::uint32_t>{0u, 0xFFFFFFu}));
    // Padded to a square first: white above and below, the black half keeps its shape.
    EXPECT_EQ(tile.pixel(60, 20).value & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(tile.pixel(60, 125).value & 0xFFFFFFu, 0u);
    EXPECT_EQ(tile.pixel(60, 230).value & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_FALSE(app.form1.DrawImg.isEmpty());

    QString error;
    app.shell.PatternImageFileName = t.dir.filePath(QStringLiteral("missing.png"));
    EXPECT_FALSE(PlacePatternOnBoard(app, &error));
    EXPECT_FALSE(error.isEmpty());
}

struct PadCase {
    int w, h;       // the picture
    int padW, padH; // after padding
    int left, top;  // where the picture sits
};

class PadShorterSideTest : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadShorterSideTest, PadsByHalfTheDifferenceOnWhite) {
    const PadCase c = GetParam();
    Bitmap32 b(c.w, c.h, Pixel32::fromRgb(0, 0, 0));
    PadShorterSide(b);
    ASSERT_EQ(b.width(), c.padW);
    ASSERT_EQ(b.height(), c.padH);
    const auto rgb = [&](int x, int y) { return b.pixel(x, y).value & 0xFFFFFFu; };
    // The picture's corners are black, the pixels just outside them white.
    EXPECT_EQ(rgb(c.left, c.top), 0u);
    EXPECT_EQ(rgb(c.left + c.w - 1, c.top + c.h - 1), 0u);
    // Where the picture touches a side there is no pixel outside it to read, so the check for that
    // side is skipped.
    if (c.top > 0) {
        EXPECT_EQ(rgb(c.left, c.top - 1), 0xFFFFFFu);
    }
    if (c.left > 0) {
        EXPECT_EQ(rgb(c.left - 1, c.top), 0xFFFFFFu);
    }
    if (c.top + c.h < c.padH) {
        EXPECT_EQ(rgb(c.left, c.top + c.h), 0xFFFFFFu);
    }
    if (c.left + c.w < c.padW) {
        EXPECT_EQ(rgb(c.left + c.w, c.top), 0xFFFFFFu);
    }
}

// For 40 x 10 the difference is 30 and half of it 15, so the height becomes 25, with 15 / 2 = 7
// rows above and 8 below. For 41 x 40 half of 1 is 0 and nothing is added.
INSTANTIATE_TEST_SUITE_P(Sides, PadShorterSideTest,
                         ::testing::Values(PadCase{400, 300, 400, 350, 0, 25}, PadCase{300, 400, 350, 400, 25, 0},
                                           PadCase{40, 10, 40, 25, 0, 7}, PadCase{41, 40, 41, 40, 0, 0},
                                           PadCase{30, 30, 30, 30, 0, 0}));

} // namespace
} // namespace tv
