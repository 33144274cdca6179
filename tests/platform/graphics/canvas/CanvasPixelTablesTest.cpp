// The canvas rules pixel by pixel on small bitmaps: which pixels a line takes at a tie and where it
// ends, the rows of small ellipses, the edges of a closed outline, and the weights the resampler
// gives each source pixel. Each expected picture follows from the rule by hand.
#include "platform/graphics/Bitmap32.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/canvas/Raster.h"
#include "platform/graphics/resample/Resampler.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tv {
namespace {

const Pixel32 kPen = Pixel32::fromRgb(0, 0, 0);
const Pixel32 kBrush = Pixel32::fromRgb(0, 0, 255);

// '#' pen, 'o' brush, '.' untouched (white).
std::vector<std::string> picture(const Bitmap32& b) {
    std::vector<std::string> rows;
    for (int y = 0; y < b.height(); ++y) {
        std::string row;
        for (int x = 0; x < b.width(); ++x) {
            const Pixel32 p = b.pixel(x, y);
            row += p == kPen ? '#' : p == kBrush ? 'o' : p == Pixel32(0xFFFFFFFFu) ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

std::string shown(const std::vector<std::string>& rows) {
    std::string s;
    for (const std::string& r : rows)
        s += "\n" + r;
    return s;
}

// A thin line takes, at major step i of n, the minor offset i * minor / n rounded half up (away
// from the start), so a tie goes towards the end point; the end pixel is left out.
TEST(CanvasPixelTables, ThinLineTiesAndEnds) {
    const struct {
        int x0, y0, x1, y1;
        std::vector<std::string> expected;
    } cases[] = {
        {0, 0, 4, 2, {"#.....", ".##...", "...#..", "......"}},   // ties at 1/2 and 3/2 step down
        {4, 2, 0, 0, {".#....", "..##..", "....#.", "......"}},   // reversed: ties step towards (0, 0)
        {0, 0, 4, 1, {"##....", "..##..", "......", "......"}},   // 1/4, 2/4 (tie: down), 3/4
        {0, 3, 3, 0, {"......", "..#...", ".#....", "#....."}},   // diagonal: (3, 0) left out
        {1, 0, 1, 3, {".#....", ".#....", ".#....", "......"}},   // vertical: 3 pixels
        {5, 1, 1, 1, {"......", "..####", "......", "......"}},   // leftwards: (1, 1) left out
        {0, 0, 2, 4, {"#.....", ".#....", ".#....", "..#..."}},  // y-major: x steps at the ties
        {2, 2, 2, 2, {"......", "......", "......", "......"}},   // no length: nothing
    };
    for (const auto& c : cases) {
        Bitmap32 b(6, int(c.expected.size()));
        raster::line(b, c.x0, c.y0, c.x1, c.y1, kPen, 1);
        EXPECT_EQ(picture(b), c.expected)
            << "(" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ")" << shown(picture(b));
    }
}

// A wide pen takes every pixel whose centre lies within width / 2 of the segment, caps round; odd
// widths sit on the pixel centres, even widths on the pixels' top-left corners.
TEST(CanvasPixelTables, WideLineBands) {
    const struct {
        int width;
        std::vector<std::string> expected;
    } cases[] = {
        {3, {"...........", "...........", "...........", "...........", ".#########.", ".#########.",
             ".#########.", "...........", "..........."}},
        {2, {"...........", "...........", "...........", "...........", ".########..", ".########..",
             "...........", "...........", "..........."}},
    };
    for (const auto& c : cases) {
        Bitmap32 b(11, 9);
        raster::line(b, 2, 5, 8, 5, kPen, c.width);
        EXPECT_EQ(picture(b), c.expected) << "width " << c.width << shown(picture(b));
    }
}

// A pixel belongs to the ellipse inscribed in the box when its centre does; a one-pixel pen is the
// part of it whose four neighbours are not all inside.
TEST(CanvasPixelTables, EllipseRows) {
    const struct {
        int x1, y1, x2, y2, pen;
        bool brush;
        std::vector<std::string> expected;
    } cases[] = {
        {0, 0, 4, 4, 1, true, {".##...", "#oo#..", "#oo#..", ".##...", "......"}},
        {0, 0, 5, 3, 1, true, {".###..", "#ooo#.", ".###..", "......", "......"}},
        {0, 0, 5, 3, 0, true, {".ooo..", "ooooo.", ".ooo..", "......", "......"}},
        {1, 1, 3, 3, 1, true, {"......", ".##...", ".##...", "......", "......"}}, // all outline
        {0, 0, 1, 3, 1, false, {"#.....", "#.....", "#.....", "......", "......"}},
        {2, 1, 6, 5, 1, false, {"......", "...##.", "..#..#", "..#..#", "...##."}}, // clear brush
    };
    for (const auto& c : cases) {
        Bitmap32 b(6, 5);
        raster::ellipse(b, c.x1, c.y1, c.x2, c.y2, c.pen, kPen, c.brush, kBrush);
        EXPECT_EQ(picture(b), c.expected) << "box " << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2
                                          << " pen " << c.pen << shown(picture(b));
    }
}

// A closed outline of lines meets at every corner: each edge leaves out its end pixel, which the
// next edge starts on, and the first edge draws the corner the outline closes on.
TEST(CanvasPixelTables, ClosedOutlineEdges) {
    const struct {
        std::vector<QPoint> points;
        std::vector<std::string> expected;
    } cases[] = {
        {{{1, 1}, {5, 1}, {5, 4}, {1, 4}, {1, 1}}, {"......", ".#####", ".#...#", ".#...#", ".#####"}},
        {{{0, 4}, {2, 0}, {4, 4}, {0, 4}}, {"..#...", "..##..", ".#.#..", ".#..#.", "#####."}},
    };
    for (const auto& c : cases) {
        Bitmap32 b(6, 5);
        Canvas canvas(b);
        canvas.setPen(toColor(kPen), 1);
        canvas.polyline(c.points);
        EXPECT_EQ(picture(b), c.expected) << shown(picture(b));
    }
}

// One source pixel stands out from a flat background; the row the resampler makes from it shows
// that pixel's weight in each target pixel: background + step * weight.
// Linear 8 -> 4 stretches the triangle by 2: target 0 reads pixels 0..2 at 3/7, 3/7, 1/7 (its window
// cut by the edge), target 1 reads 1..4 at 1/8, 3/8, 3/8, 1/8. Cubic (Catmull-Rom) 8 -> 16 reads four
// pixels at 1.75, 0.75, 0.25 and 1.25 away: -3/128, 29/128, 111/128, -9/128.
TEST(CanvasPixelTables, ResamplerWeights) {
    const struct {
        ResampleMode mode;
        int from, to, background, step, spike;
        std::vector<int> expected;
    } cases[] = {
        {ResampleMode::Linear, 8, 4, 0, 56, 0, {24, 0, 0, 0}},
        {ResampleMode::Linear, 8, 4, 0, 56, 1, {24, 7, 0, 0}},
        {ResampleMode::Linear, 8, 4, 0, 56, 2, {8, 21, 0, 0}},
        {ResampleMode::Linear, 8, 4, 0, 56, 3, {0, 21, 7, 0}},
        {ResampleMode::Linear, 8, 4, 0, 56, 4, {0, 7, 21, 0}},
        {ResampleMode::Linear, 8, 4, 0, 56, 5, {0, 0, 21, 8}},
        {ResampleMode::Linear, 8, 4, 0, 56, 7, {0, 0, 0, 24}},
        {ResampleMode::Box, 6, 2, 0, 90, 2, {30, 0}}, // thirds
        {ResampleMode::Box, 6, 2, 0, 90, 3, {0, 30}},
        {ResampleMode::Cubic, 8, 16, 100, 128, 4,
         {100, 100, 100, 100, 100, 97, 91, 129, 211, 211, 129, 91, 97, 100, 100, 100}},
    };
    for (const auto& c : cases)
        for (const bool across : {true, false}) {
            // A row for the horizontal pass, a column for the vertical one.
            Bitmap32 src(across ? c.from : 1, across ? 1 : c.from);
            for (int i = 0; i < c.from; ++i) {
                const int v = c.background + (i == c.spike ? c.step : 0);
                src.setPixel(across ? i : 0, across ? 0 : i, Pixel32::fromRgb(v, v, v));
            }
            const Bitmap32 out = resampled(src, across ? c.to : 1, across ? 1 : c.to, c.mode);
            std::vector<int> got;
            for (int i = 0; i < c.to; ++i)
                got.push_back(toColor(out.pixel(across ? i : 0, across ? 0 : i)).red());
            EXPECT_EQ(got, c.expected) << "mode " << int(c.mode) << " " << c.from << "->" << c.to
                                       << " spike " << c.spike << (across ? " across" : " down");
        }
}

} // namespace
} // namespace tv
