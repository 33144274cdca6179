/*
 * Draws lines, rectangles, ellipses, curves, text and copied bitmaps through a Canvas and checks
 * the pixels that result. A test makes a small Bitmap32, opaque white unless it is given another
 * fill, draws on the canvas taken from it, and gathers the pixels of one colour with pixelsOf;
 * boundsOf reduces such a set to its box. A count together with a box pins down a shape without
 * listing its pixels. Pen, brush and pen position live on the bitmap, so what a call paints
 * depends on the settings made before it in the same test.
 */
#include "platform/graphics/canvas/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

using namespace tv;

namespace {

constexpr Color kRed = Color::fromRgb(255, 0, 0);
constexpr Color kBlue = Color::fromRgb(0, 0, 255);

std::set<std::pair<int, int>> pixelsOf(const Bitmap32& b, Color c) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (sameColor(b.pixel(x, y), c)) out.insert({x, y});
    return out;
}

// The QRect made from two points includes both corners, so a single pixel gives a box of width and
// height 1. No pixels give a null rectangle. Starting x2 and y2 at -1 works because pixel
// coordinates are not negative.
QRect boundsOf(const std::set<std::pair<int, int>>& pts) {
    if (pts.empty()) return {};
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
    for (auto [x, y] : pts) {
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    }
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

// Compares alpha by itself, so a shape of the right colour that left see-through pixels behind is
// still caught.
bool allOpaque(const Bitmap32& b) {
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y).alpha() != 255) return false;
    return true;
}

} // namespace

// Offset of the end point from (20, 20). Both parts must stay within -20..20 to fit the 41 by 41
// bitmap, and they must not both be zero, as a line of no length has no start pixel to find.
struct LineCase {
    int dx, dy;
};

class CanvasLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CanvasLine, LeavesOutEndPixelAndStepsOnePixelAtATime) {
    const auto [dx, dy] = GetParam();
    Bitmap32 bmp(41, 41);
    Canvas c = bmp.canvas();
    c.setPen(kBlack);
    c.moveTo(20, 20);
    c.lineTo(20 + dx, 20 + dy);
    const auto drawn = pixelsOf(bmp, kBlack);
    // One pixel for each step along the longer axis: the offset (10, -4) gives 10 pixels, from
    // (20, 20) up to but not including (30, 16).
    EXPECT_EQ(int(drawn.size()), std::max(std::abs(dx), std::abs(dy)));
    EXPECT_TRUE(drawn.count({20, 20})) << "start pixel";
    EXPECT_FALSE(drawn.count({20 + dx, 20 + dy})) << "end pixel";
    EXPECT_EQ(c.state().penX, 20 + dx);
    EXPECT_EQ(c.state().penY, 20 + dy);
    // Continuing from the end point draws it: a closed path has no holes at its corners.
    c.lineTo(20, 20);
    EXPECT_TRUE(sameColor(bmp.pixel(20 + dx, 20 + dy), kBlack));
    for (auto [x, y] : drawn) { // every pixel within half a pixel of the true line
        // The cross product divided by the longer extent is the distance from the true line along
        // the shorter axis. For (10, -4), pixel (23, 19) gives 3 * -4 - (-1 * 10) = -2, so 0.2. A
        // tie reaches exactly 0.5, as (-20, 1) does at its tenth step, hence the small tolerance.
        const double cross = double(x - 20) * dy - double(y - 20) * dx;
        EXPECT_LE(std::abs(cross) / std::max(std::abs(dx), std::abs(dy)), 0.5 + 1e-9) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, CanvasLine,
                         ::testing::Values(LineCase{10, 0}, LineCase{-10, 0}, LineCase{0, 10},
                                           LineCase{0, -10}, LineCase{10, 10}, LineCase{-10, -10},
                                           LineCase{10, -4}, LineCase{-7, 15}, LineCase{3, -17},
                                           LineCase{-20, 1}, LineCase{1, 1}));

TEST(CanvasLine, ZeroLengthDrawsNothing) {
    Bitmap32 bmp(5, 5);
    Canvas c = bmp.canvas();
    c.moveTo(2, 2);
    c.lineTo(2, 2);
    EXPECT_TRUE(pixelsOf(bmp, kBlack).empty());
}

TEST(CanvasLine, FarOutsideEndsAreClippedAndVisiblePartDrawn) {
    Bitmap32 bmp(30, 10);
    Canvas c = bmp.canvas();
    // The ends lie 4,000,000,000 apart, which does not fit a 32-bit int, so the difference has to
    // be taken in a wider type. Row 4 must still be covered from column 0 to 29.
    c.moveTo(-2000000000, 4);
    c.lineTo(2000000000, 4);
    EXPECT_EQ(pixelsOf(bmp, kBlack).size(), 30u);
    c.moveTo(-1000000, -1000000);
    c.lineTo(1000000, 1000000); // the diagonal through (0,0) .. (9,9)
    EXPECT_TRUE(sameColor(bmp.pixel(7, 7), kBlack));
}

// The pen position has to advance even when nothing is painted, or the next lineTo would start
// from the wrong point.
TEST(CanvasLine, ClearPenDrawsNothingButMoves) {
    Bitmap32 bmp(10, 10);
    Canvas c = bmp.canvas();
    c.setPenStyle(PenStyle::Clear);
    c.lineTo(9, 9);
    EXPECT_TRUE(pixelsOf(bmp, kBlack).empty());
    EXPECT_EQ(c.state().penX, 9);
}

// Counts black pixels on a cut through each line, well away from the other line and from the round
// ends: column 20 for the horizontal one, row 8 for the vertical one.
TEST(CanvasLine, WidePenCoversItsWidthAcrossTheLine) {
    for (int w : {2, 3, 4, 5, 8}) {
        Bitmap32 bmp(60, 60);
        Canvas c = bmp.canvas();
        c.setPen(kBlack, w);
        c.moveTo(10, 30);
        c.lineTo(50, 30);
        c.moveTo(30, 5);
        c.lineTo(30, 12);
        int rows = 0, cols = 0;
        for (int y = 0; y < 60; ++y)
            rows += sameColor(bmp.pixel(20, y), kBlack);
        for (int x = 0; x < 60; ++x)
            cols += sameColor(bmp.pixel(x, 8), kBlack);
        EXPECT_EQ(rows, w) << "horizontal, width " << w;
        EXPECT_EQ(cols, w) << "vertical, width " << w;
        EXPECT_TRUE(allOpaque(bmp));
        // Round ends: the line reaches about half the width beyond its end points.
        EXPECT_TRUE(sameColor(bmp.pixel(50 + (w - 1) / 2, 30), kBlack));
        EXPECT_FALSE(sameColor(bmp.pixel(50 + w, 30), kBlack));
    }
}

TEST(CanvasState, PenAndBrushPersistOnTheBitmap) {
    Bitmap32 bmp(10, 10);
    // Each call goes through a temporary Canvas that is gone by the next statement, so the values
    // read from later can only have been kept by the bitmap.
    bmp.canvas().setPen(kRed, 3);
    bmp.canvas().setBrush(kBlue);
    bmp.canvas().moveTo(4, 5);
    Canvas later = bmp.canvas();
    EXPECT_EQ(later.state().penColor, kRed);
    EXPECT_EQ(later.state().penWidth, 3);
    EXPECT_EQ(later.state().brushColor, kBlue);
    EXPECT_EQ(later.state().penX, 4);
    EXPECT_EQ(later.state().penY, 5);
}

TEST(CanvasRectangle, RightAndBottomAreExclusive) {
    Bitmap32 bmp(12, 12);
    Canvas c = bmp.canvas();
    c.setPen(kBlack);
    c.setBrush(kRed);
    c.rectangle(2, 3, 8, 7);
    EXPECT_EQ(boundsOf(pixelsOf(bmp, kBlack)), QRect(QPoint(2, 3), QPoint(7, 6)));
    // The box is 6 by 4 pixels, columns 2..7 and rows 3..6. Its outline has two rows of 6 and two
    // sides of 2, 16 in all, which leaves 4 * 2 = 8 for the brush.
    EXPECT_EQ(pixelsOf(bmp, kBlack).size(), 2u * 6 + 2u * 2);
    EXPECT_EQ(boundsOf(pixelsOf(bmp, kRed)), QRect(QPoint(3, 4), QPoint(6, 5)));
    EXPECT_EQ(pixelsOf(bmp, kRed).size(), 8u);

    c.setPenStyle(PenStyle::Clear);
    c.setBrush(kBlue);
    c.rectangle(8, 7, 2, 3); // corners in any order
    // With no outline the brush takes the whole 6 by 4 box, including the pixels the black frame
    // held.
    EXPECT_EQ(pixelsOf(bmp, kBlue).size(), 24u);
    EXPECT_EQ(boundsOf(pixelsOf(bmp, kBlue)), QRect(QPoint(2, 3), QPoint(7, 6)));
}

TEST(CanvasRectangle, ClearBrushKeepsInsideAndFillFrameUseBrush) {
    Bitmap32 bmp(12, 12);
    Canvas c = bmp.canvas();
    c.setBrushStyle(BrushStyle::Clear);
    c.rectangle(0, 0, 5, 5);
    EXPECT_TRUE(sameColor(bmp.pixel(2, 2), kWhite));
    EXPECT_TRUE(sameColor(bmp.pixel(4, 4), kBlack));

    // Setting a brush colour also ends the clear style chosen above; otherwise fillRect would
    // paint nothing.
    c.setBrush(kRed);
    c.fillRect(QRect(6, 6, 3, 2));
    EXPECT_EQ(boundsOf(pixelsOf(bmp, kRed)), QRect(6, 6, 3, 2));
    c.setBrush(kBlue);
    c.frameRect(QRect(6, 0, 4, 4));
    // A 4 by 4 frame one pixel thick has 16 - 4 = 12 pixels. They come out in the brush colour
    // although the pen is still black.
    EXPECT_EQ(pixelsOf(bmp, kBlue).size(), 12u);
    EXPECT_EQ(boundsOf(pixelsOf(bmp, kBlue)), QRect(6, 0, 4, 4));
}

TEST(CanvasRectangle, WidePenFrameHasThatThickness) {
    Bitmap32 bmp(30, 30);
    Canvas c = bmp.canvas();
    c.setPen(kBlack, 3);
    c.setBrush(kRed);
    c.rectangle(10, 10, 20, 20);
    int across = 0;
    for (int x = 0; x < 30; ++x)
        across += sameColor(bmp.pixel(x, 15), kBlack);
    // Row 15 crosses the left and the right side, 3 pixels each.
    EXPECT_EQ(across, 6);
    EXPECT_TRUE(sameColor(bmp.pixel(15, 15), kRed));
}

// The box follows the rectangle rule: x2 and y2 lie one past the last column and row that are
// painted.
struct EllipseCase {
    int x1, y1, x2, y2, penWidth;
};

class CanvasEllipse : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(CanvasEllipse, StaysInsideItsBoundsTouchesEverySideAndClosesItsInside) {
    const auto e = GetParam();
    Bitmap32 bmp(60, 60);
    Canvas c = bmp.canvas();
    c.setPen(kBlack, e.penWidth);
    c.setBrush(kRed);
    c.ellipse(e.x1, e.y1, e.x2, e.y2);
    auto painted = pixelsOf(bmp, kBlack);
    const auto inside = pixelsOf(bmp, kRed);
    // Joins outline and inside, since the bounds and the symmetry hold for the two together.
    painted.insert(inside.begin(), inside.end());
    EXPECT_EQ(boundsOf(painted), QRect(QPoint(e.x1, e.y1), QPoint(e.x2 - 1, e.y2 - 1)));
    for (auto [x, y] : painted) // mirror symmetric about the box centre
        EXPECT_TRUE(painted.count({e.x1 + e.x2 - 1 - x, e.y1 + e.y2 - 1 - y})) << x << "," << y;
    EXPECT_TRUE(allOpaque(bmp));

    // With a clear brush the outline alone must keep a fill inside.
    Bitmap32 ring(60, 60);
    Canvas r = ring.canvas();
    r.setPen(kBlack, e.penWidth);
    r.setBrushStyle(BrushStyle::Clear);
    r.ellipse(e.x1, e.y1, e.x2, e.y2);
    const int cx = (e.x1 + e.x2) / 2, cy = (e.y1 + e.y2) / 2;
    // In a tiny or thickly drawn ellipse the outline may cover the centre. The seed would then lie
    // on the border colour and fill nothing.
    if (sameColor(ring.pixel(cx, cy), kWhite)) {
        r.setBrush(kBlue);
        r.floodFill(cx, cy, kBlack, FillStyle::Border);
        EXPECT_TRUE(sameColor(ring.pixel(0, 0), kWhite));
        EXPECT_TRUE(sameColor(ring.pixel(59, 59), kWhite));
        // The fill must reach exactly the pixels the brush took in the first ellipse: a gap in the
        // outline would give more, a pocket cut off by it fewer.
        EXPECT_EQ(pixelsOf(ring, kBlue), inside);
    }
}

// Even and odd sizes, a narrow 3 by 8 box, boxes of one and of two pixels a side, and pens wider
// than one pixel.
INSTANTIATE_TEST_SUITE_P(Sizes, CanvasEllipse,
                         ::testing::Values(EllipseCase{10, 10, 30, 20, 1}, EllipseCase{5, 5, 55, 55, 1},
                                           EllipseCase{20, 20, 23, 28, 1}, EllipseCase{20, 20, 21, 21, 1},
                                           EllipseCase{20, 20, 22, 22, 1}, EllipseCase{3, 7, 50, 40, 3},
                                           EllipseCase{10, 10, 41, 41, 4}));

TEST(CanvasEllipse, ClippedAtTheBitmapEdge) {
    Bitmap32 bmp(20, 20);
    Canvas c = bmp.canvas();
    c.setBrush(kRed);
    // The box covers columns and rows -10..9, so just its lower right quarter is visible. Row 0
    // runs close to the middle, where the outline reaches the last column, 9.
    c.ellipse(-10, -10, 10, 10);
    EXPECT_TRUE(sameColor(bmp.pixel(0, 0), kRed));
    EXPECT_TRUE(sameColor(bmp.pixel(9, 0), kBlack));
    EXPECT_TRUE(sameColor(bmp.pixel(10, 0), kWhite));
}

TEST(CanvasPolyline, DoesNotMoveThePenAndLeavesOutTheLastPixel) {
    Bitmap32 bmp(20, 20);
    Canvas c = bmp.canvas();
    c.moveTo(1, 1);
    c.polyline({{2, 2}, {10, 2}, {10, 8}});
    // The first segment gives columns 2..9 of row 2, 8 pixels; the second starts on the corner and
    // gives rows 2..7 of column 10, 6 more.
    EXPECT_EQ(pixelsOf(bmp, kBlack).size(), 14u);
    EXPECT_FALSE(sameColor(bmp.pixel(10, 8), kBlack));
    EXPECT_EQ(c.state().penX, 1);
}

TEST(CanvasPolyBezier, StraightControlsDrawTheLineAndCurvesStayInTheHull) {
    Bitmap32 bmp(40, 40);
    Canvas c = bmp.canvas();
    c.polyBezier({{0, 5}, {3, 5}, {6, 5}, {9, 5}});
    EXPECT_EQ(pixelsOf(bmp, kBlack).size(), 9u);
    EXPECT_EQ(boundsOf(pixelsOf(bmp, kBlack)), QRect(0, 5, 9, 1));

    Bitmap32 curve(40, 40);
    Canvas k = curve.canvas();
    // Seven points make two cubic pieces that share (35, 30), and the last point repeats the
    // first. Half way, the upper piece passes (18.5, 9) and the lower one about (25, 36), so the
    // seed (18, 20) lies between them.
    k.polyBezier({{2, 30}, {2, 2}, {35, 2}, {35, 30}, {35, 38}, {20, 38}, {2, 30}});
    const auto drawn = pixelsOf(curve, kBlack);
    EXPECT_GT(drawn.size(), 60u);
    EXPECT_TRUE(drawn.count({2, 30}));
    EXPECT_TRUE(drawn.count({35, 30}));
    EXPECT_TRUE(QRect(QPoint(2, 2), QPoint(35, 38)).contains(boundsOf(drawn)));
    // The closed curve keeps a fill inside.
    k.setBrush(kRed);
    k.floodFill(18, 20, kBlack, FillStyle::Border);
    EXPECT_TRUE(sameColor(curve.pixel(0, 0), kWhite));
}

TEST(CanvasText, MeasuresAndWritesOpaquePixelsInTheTextCell) {
    // With this background even an opaque white pixel differs from an untouched one, so each write
    // by textOut shows.
    Bitmap32 bmp(200, 60, Pixel32(0x00FFFFFFu)); // transparent white
    Canvas c = bmp.canvas();
    QFont font;
    font.setPixelSize(20);
    c.setFont(font, kBlack);
    const int w = c.textWidth("Mosaic"), h = c.textHeight("Mosaic");
    // The limits are loose because glyph sizes depend on the font the platform supplies.
    EXPECT_GT(w, 30);
    EXPECT_GE(h, 20);
    EXPECT_GT(c.textWidth("Mosaic Mosaic"), w);

    c.setBrushStyle(BrushStyle::Clear);
    c.textOut(10, 5, "Mosaic");
    int dark = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            const Pixel32 p = bmp.pixel(x, y);
            const bool touched = p != Pixel32(0x00FFFFFFu);
            if (!touched) continue;
            EXPECT_EQ(p.alpha(), 255);
            EXPECT_TRUE(QRect(10, 5, w, h).contains(x, y)) << x << "," << y;
            dark += p.red() < 100;
        }
    EXPECT_GT(dark, 20);

    c.setBrush(kRed);
    c.textOut(10, 30, "Mo");
    EXPECT_TRUE(sameColor(bmp.pixel(10, 30), kRed)); // cell background in the brush
}

TEST(CanvasCopyRect, StretchesByNearestPixelAndCopiesWithinOneBitmap) {
    Bitmap32 src(2, 2);
    src.setPixel(0, 0, toPixel(kRed));
    src.setPixel(1, 0, toPixel(kBlue));
    src.setPixel(0, 1, toPixel(kBlack));
    Bitmap32 dst(6, 6);
    Canvas c = dst.canvas();
    // Each source pixel becomes a 2 by 2 block: blue from (1, 0) lands on columns 3..4, rows 1..2.
    c.copyRect(QRect(1, 1, 4, 4), src, QRect(0, 0, 2, 2));
    EXPECT_EQ(pixelsOf(dst, kRed), (std::set<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
    EXPECT_EQ(boundsOf(pixelsOf(dst, kBlue)), QRect(3, 1, 2, 2));
    EXPECT_EQ(boundsOf(pixelsOf(dst, kBlack)), QRect(1, 3, 2, 2));
    EXPECT_TRUE(sameColor(dst.pixel(0, 0), kWhite));
    EXPECT_TRUE(sameColor(dst.pixel(5, 5), kWhite));

    // Shrinking takes the pixel under each target centre.
    Bitmap32 row(4, 1);
    for (int x = 0; x < 4; ++x)
        row.setPixel(x, 0, Pixel32::fromRgb(x * 10, 0, 0));
    Bitmap32 half(2, 1);
    // Two source pixels fall to each target pixel. The centres 0.5 and 1.5 map to 1.0 and 3.0,
    // which picks pixels 1 and 3, with reds 10 and 30.
    half.canvas().copyRect(QRect(0, 0, 2, 1), row, QRect(0, 0, 4, 1));
    EXPECT_EQ(half.pixel(0, 0).red(), 10);
    EXPECT_EQ(half.pixel(1, 0).red(), 30);

    // Overlapping copy within one bitmap reads the old pixels.
    row.canvas().copyRect(QRect(1, 0, 3, 1), row, QRect(0, 0, 3, 1));
    // The reds 0, 10, 20, 30 become 0, 0, 10, 20. Copying in place from left to right would spread
    // the first 0 over the whole row.
    EXPECT_EQ(row.pixel(1, 0).red(), 0);
    EXPECT_EQ(row.pixel(2, 0).red(), 10);
    EXPECT_EQ(row.pixel(3, 0).red(), 20);
}

TEST(CanvasDraw, ClipsAtEveryEdge) {
    Bitmap32 src(4, 4, toPixel(kRed));
    Bitmap32 dst(5, 5);
    // The picture would cover columns -2..1 and rows 3..6; columns 0..1 and rows 3..4 of it
    // remain.
    dst.canvas().draw(-2, 3, src);
    EXPECT_EQ(boundsOf(pixelsOf(dst, kRed)), QRect(0, 3, 2, 2));
}
