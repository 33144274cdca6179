#pragma once
#include "platform/graphics/Bitmap32.h"

#include <QPoint>
#include <cstdint>
#include <vector>

// Pixel rules of the canvas, written out by hand where the painter's own rules give other
// pixels. Everything clips to the bitmap and writes the given pixel as it is.
namespace tv::raster {

// Source index of target index i when n source pixels are stretched over m target pixels,
// sampling at the target pixel's centre.
inline int nearestIndex(int i, int m, int n) {
    return int(((2 * std::int64_t(i) + 1) * n) / (2 * std::int64_t(m)));
}

// Fills [x1, x2) x [y1, y2).
void fillBox(Bitmap32& bmp, int x1, int y1, int x2, int y2, Pixel32 p);
// Width 1 (or less): the Bresenham pixels from (x0, y0) towards (x1, y1), the end pixel left
// out. Wider: every pixel whose centre lies within width / 2 of the segment (a round pen).
void line(Bitmap32& bmp, int x0, int y0, int x1, int y1, Pixel32 p, int width);
// The ellipse inscribed in [x1, x2) x [y1, y2): a pixel belongs to it when its centre does.
// penWidth > 0 draws an outline band of that many pixels inside the bounds; withBrush fills
// what lies inside the outline.
void ellipse(Bitmap32& bmp, int x1, int y1, int x2, int y2, int penWidth, Pixel32 pen, bool withBrush,
             Pixel32 brush);

// Row y of what ellipse() paints, before clipping: columns lo..hi, of which innerLo..innerHi take
// the brush and the rest the pen (with no pen the whole row is inside).
struct EllipseRow {
    int lo = 1, hi = 0;
    int innerLo = 1, innerHi = 0;
    bool empty() const { return lo > hi; }
    bool inside(int x) const { return x >= innerLo && x <= innerHi; }
    bool holds(int x) const { return x >= lo && x <= hi; }
};
EllipseRow ellipseRowOf(int x1, int y1, int x2, int y2, int penWidth, int y);

// The rows of a bitmap taken once, for painters that run on several threads side by side (the
// bitmap is detached here, so that no painter's row access detaches or copies it). Valid while
// the bitmap is neither copied, resized nor reassigned.
struct PixelRows {
    std::uint32_t* base = nullptr;
    std::ptrdiff_t stride = 0; // in pixels
    int width = 0, height = 0;
    explicit PixelRows(Bitmap32& bmp);
    std::uint32_t* row(int y) const { return base + std::ptrdiff_t(y) * stride; }
};
// line() limited to the rows [rowFrom, rowTo): drawing a list of lines in order in bands of rows
// gives the pixels of drawing them whole in the same order.
void lineRows(const PixelRows& rows, int x0, int y0, int x1, int y1, Pixel32 p, int width, int rowFrom,
              int rowTo);
// ellipse() limited to the rows [rowFrom, rowTo): painting a list of ellipses in order in bands of
// rows gives the pixels of painting them whole in the same order.
void ellipseRows(const PixelRows& rows, int x1, int y1, int x2, int y2, int penWidth, Pixel32 pen,
                 bool withBrush, Pixel32 brush, int rowFrom, int rowTo);

} // namespace tv::raster
