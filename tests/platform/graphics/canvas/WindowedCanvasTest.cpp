/*
 * Draws the same scene into a whole 100 x 100 board and into a smaller bitmap marked as a window
 * on that board, then compares the two. The window's flag and origin are set in its canvas state
 * before a Canvas is built on it, while drawing calls keep using board coordinates. A last test
 * does the same for flood fill, with seeds inside and outside the window.
 */
#include "platform/graphics/canvas/Canvas.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Lines of every slope and width, ellipses, rectangles and polygons that cross the window's
// edges, drawn in board coordinates.
void DrawScene(Bitmap32& b) {
    Canvas c(b);
    for (int width : {1, 2, 3, 5}) {
        c.setPen(Color::fromRgb(10 * width, 0, 0), width);
        // The x distance is 94 - 12k, from 94 at k = 0 down to -38 at k = 11, so the lines lean
        // right and then left.
        for (int k = 0; k < 12; ++k) {
            c.moveTo(3 + 7 * k, 1 + width);
            c.lineTo(97 - 5 * k, 88 - 3 * width + k);
        }
    }
    c.setPen(kBlack, 1);
    c.setBrush(Color::fromRgb(0, 200, 0));
    c.ellipse(-10, 20, 45, 71);
    c.ellipse(60, 5, 99, 33);
    c.rectangle(15, 50, 88, 95);
    c.setBrush(Color::fromRgb(0, 0, 250));
    c.polyline({{5, 90}, {50, 40}, {95, 88}, {40, 60}, {5, 90}});
    c.fillRect(QRect(70, 70, 40, 10));
    c.frameRect(QRect(2, 2, 30, 30));
    c.polyline({{0, 99}, {33, 0}, {66, 99}, {99, 0}});
}

struct WindowCase {
    int left, top, width, height;
};

class WindowedCanvas : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowedCanvas, DrawsTheWindowOfTheWholeBoard) {
    const WindowCase w = GetParam();
    Bitmap32 board(100, 100);
    DrawScene(board);
    Bitmap32 window(w.width, w.height);
    window.canvasState().windowed = true;
    window.canvasState().originX = w.left;
    window.canvasState().originY = w.top;
    DrawScene(window);
    int differing = 0, drawn = 0;
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x) {
            // Window pixel (0, 0) of the 31, 29 case is compared with board pixel (31, 29).
            differing += window.pixel(x, y).value != board.pixel(x + w.left, y + w.top).value;
            drawn += window.pixel(x, y).value != 0xFFFFFFFFu;
        }
    EXPECT_EQ(differing, 0);
    // Two blank pictures would also agree; the 13 x 17 window needs at least 56 pixels that are
    // not opaque white.
    EXPECT_GT(drawn, w.width * w.height / 4); // the scene reaches into the window
    // Reading goes through the window as well.
    EXPECT_EQ(Canvas(window).pixel(w.left + 1, w.top + 1), Canvas(board).pixel(w.left + 1, w.top + 1));
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowedCanvas,
                         ::testing::Values(WindowCase{0, 0, 100, 100}, WindowCase{17, 0, 66, 100},
                                           WindowCase{0, 23, 100, 51}, WindowCase{31, 29, 13, 17}));

TEST(WindowedCanvas, FillsOnlyTheWindowsPartOfARegion) {
    Bitmap32 window(10, 10);
    window.canvasState().windowed = true;
    window.canvasState().originX = 50;
    window.canvasState().originY = 50;
    Canvas c(window);
    c.setBrush(Color::fromRgb(1, 2, 3));
    c.floodFill(55, 55, kBlack, FillStyle::Border);
    EXPECT_EQ(toColor(window.pixel(0, 0)), Color::fromRgb(1, 2, 3));
    EXPECT_EQ(toColor(window.pixel(9, 9)), Color::fromRgb(1, 2, 3));
    c.setBrush(Color::fromRgb(9, 9, 9));
    // As a bitmap index (5, 5) would be valid, so a fill that forgot the origin would show here.
    c.floodFill(5, 5, kBlack, FillStyle::Border); // outside the window: nothing
    EXPECT_EQ(toColor(window.pixel(0, 0)), Color::fromRgb(1, 2, 3));
}

} // namespace
} // namespace tv
