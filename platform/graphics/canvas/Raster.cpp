#include "platform/graphics/canvas/Raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tv::raster {

namespace {

struct Span {
    double lo = 1.0, hi = 0.0; // empty when lo > hi
    bool empty() const { return lo > hi; }
};

Span hull(Span a, Span b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

Span intersect(Span a, Span b) {
    return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
}

// The x for which a * x + b lies in [lo, hi].
Span solve(double a, double b, double lo, double hi) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (std::abs(a) < 1e-12) return (b >= lo && b <= hi) ? Span{-inf, inf} : Span{};
    const double u = (lo - b) / a, v = (hi - b) / a;
    return {std::min(u, v), std::max(u, v)};
}

// Writes the pixels of a row whose centres lie in [lo, hi]: the columns from ceil(lo - 0.5) to
// floor(hi - 0.5), clipped to the row, found without rounding calls (truncation floors the
// non-negative values left after the clip).
void fillCentres(std::uint32_t* row, int width, double lo, double hi, std::uint32_t p) {
    if (lo > hi) return;
    const double a = lo - 0.5, b = hi - 0.5;
    if (b < 0 || a > width - 1) return;
    int x1 = 0;
    if (a > 0) {
        x1 = int(a);
        if (x1 < a) ++x1;
    }
    const int x2 = b >= width - 1 ? width - 1 : int(b);
    if (x1 <= x2) std::fill(row + x1, row + x2 + 1, p);
}

void thinLine(const PixelRows& rows, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Pixel32 p,
              int rowFrom, int rowTo) {
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const std::int64_t n = std::max(adx, ady); // pixels drawn: 0 .. n - 1, the end left out
    if (n == 0) return;
    const bool xMajor = adx >= ady;
    const std::int64_t major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const std::int64_t smaj = (xMajor ? dx : dy) < 0 ? -1 : 1, smin = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t amin = xMajor ? ady : adx;
    // [lo, hi) of each coordinate: the columns and the rows asked for.
    const std::int64_t majLo = xMajor ? 0 : rowFrom, majHi = xMajor ? rows.width : rowTo;
    const std::int64_t minLo = xMajor ? rowFrom : 0, minHi = xMajor ? rowTo : rows.width;
    // Only the steps whose major coordinate falls inside are walked.
    std::int64_t i1 = 0, i2 = n - 1;
    if (smaj > 0) {
        i1 = std::max(i1, majLo - major0);
        i2 = std::min(i2, majHi - 1 - major0);
    } else {
        i1 = std::max(i1, major0 - majHi + 1);
        i2 = std::min(i2, major0 - majLo);
    }
    if (i1 > i2) return;
    // The minor step of pixel i is (2 i amin + n) div (2 n), walked incrementally: 2 amin <= 2 n,
    // so it grows by at most one a pixel. The start is exact for any int end points.
    const std::int64_t twoN = 2 * n;
    std::int64_t step = 0, rest = 0;
    if (n < (std::int64_t(1) << 30)) { // 2 i1 amin + n < 2^63: no 128-bit division
        const std::int64_t start = 2 * i1 * amin + n;
        step = start / twoN, rest = start % twoN;
    } else {
        const __int128 start = __int128(2) * i1 * amin + n;
        step = std::int64_t(start / twoN), rest = std::int64_t(start % twoN);
    }
    std::uint32_t* const base = rows.base;
    const std::ptrdiff_t majStride = xMajor ? 1 : rows.stride, minStride = xMajor ? rows.stride : 1;
    std::int64_t major = major0 + smaj * i1;
    for (std::int64_t i = i1; i <= i2; ++i) {
        const std::int64_t minor = minor0 + smin * step;
        if (minor >= minLo && minor < minHi) base[std::ptrdiff_t(major) * majStride + std::ptrdiff_t(minor) * minStride] = p.value;
        major += smaj;
        rest += 2 * amin;
        if (rest >= twoN) {
            rest -= twoN;
            ++step;
        }
    }
}

void wideLine(const PixelRows& rows, int x0, int y0, int x1, int y1, Pixel32 p, int width, int rowFrom, int rowTo) {
    // Odd widths are centred on the pixel, even widths on its top-left corner, so that every
    // width covers exactly that many rows of a horizontal line.
    const double c = (width % 2) ? 0.5 : 0.0;
    const double ax = x0 + c, ay = y0 + c, bx = x1 + c, by = y1 + c;
    const double r = width / 2.0 + 1e-9;
    const double len = std::hypot(bx - ax, by - ay);
    const double ux = len > 0 ? (bx - ax) / len : 0, uy = len > 0 ? (by - ay) / len : 0;
    const int ya = int(std::max(double(rowFrom), std::floor(std::min(ay, by) - r)));
    const int yb = int(std::min(double(rowTo - 1), std::ceil(std::max(ay, by) + r)));
    auto disc = [&](double cx, double cy, double yc) {
        const double d = yc - cy;
        if (std::abs(d) > r) return Span{};
        const double h = std::sqrt(r * r - d * d);
        return Span{cx - h, cx + h};
    };
    // Unless the segment is (nearly) axis-parallel, solve() of both conditions takes two quotients
    // each: they are taken two a division, the same values.
    using Pair = double __attribute__((vector_size(16)));
    const bool slanted = std::abs(ux) >= 1e-12 && std::abs(uy) >= 1e-12;
    const Pair alongBy = {ux, ux}, acrossBy = {-uy, -uy};
    for (int y = ya; y <= yb; ++y) {
        const double yc = y + 0.5;
        Span s = hull(disc(ax, ay, yc), disc(bx, by, yc));
        if (len > 0) {
            // Band along the segment, in x relative to the start point.
            const double q = yc - ay;
            Span band;
            if (slanted) {
                const Pair along = Pair{0.0 - q * uy, len - q * uy} / alongBy;
                const Pair across = Pair{-r - q * ux, r - q * ux} / acrossBy;
                band = intersect(Span{std::min(along[0], along[1]), std::max(along[0], along[1])},
                                 Span{std::min(across[0], across[1]), std::max(across[0], across[1])});
            } else {
                band = intersect(solve(ux, q * uy, 0.0, len), solve(-uy, q * ux, -r, r));
            }
            if (!band.empty()) s = hull(s, Span{band.lo + ax, band.hi + ax});
        }
        fillCentres(rows.row(y), rows.width, s.lo, s.hi, p.value);
    }
}

// Pixel columns [lo, hi] of row y of the ellipse with centre (cx, cy) and radii a, b.
struct Row {
    int lo = 1, hi = 0;
    bool empty() const { return lo > hi; }
};

Row ellipseRow(double cx, double cy, double a, double b, int y) {
    if (a <= 0 || b <= 0) return {};
    const double d = (y + 0.5 - cy) / b;
    const double q = 1.0 - d * d;
    if (q < 0) return {};
    const double h = a * std::sqrt(q);
    const double lo = std::ceil(cx - h - 0.5), hi = std::floor(cx + h - 0.5);
    if (lo > hi) return {};
    return {int(std::clamp(lo, -1e9, 1e9)), int(std::clamp(hi, -1e9, 1e9))};
}

} // namespace

void fillBox(Bitmap32& bmp, int x1, int y1, int x2, int y2, Pixel32 p) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, bmp.width());
    y2 = std::min(y2, bmp.height());
    if (x1 >= x2 || y1 >= y2) return;
    // The rows are taken once: scanLine() checks for a shared copy on every call, which cost more
    // than the fill itself for the one-pixel sides of a frame.
    const PixelRows rows(bmp);
    for (int y = y1; y < y2; ++y)
        std::fill(rows.row(y) + x1, rows.row(y) + x2, p.value);
}

void line(Bitmap32& bmp, int x0, int y0, int x1, int y1, Pixel32 p, int width) {
    if (bmp.isEmpty()) return;
    lineRows(PixelRows(bmp), x0, y0, x1, y1, p, width, 0, bmp.height());
}

void lineRows(const PixelRows& rows, int x0, int y0, int x1, int y1, Pixel32 p, int width, int rowFrom,
              int rowTo) {
    rowFrom = std::max(rowFrom, 0);
    rowTo = std::min(rowTo, rows.height);
    if (!rows.base || rowFrom >= rowTo) return;
    if (width <= 1)
        thinLine(rows, x0, y0, x1, y1, p, rowFrom, rowTo);
    else
        wideLine(rows, x0, y0, x1, y1, p, width, rowFrom, rowTo);
}

PixelRows::PixelRows(Bitmap32& bmp) : width(bmp.width()), height(bmp.height()) {
    if (bmp.isEmpty()) return;
    base = bmp.scanLine(0);
    stride = std::ptrdiff_t(bmp.image().bytesPerLine()) / std::ptrdiff_t(sizeof(std::uint32_t));
}

EllipseRow ellipseRowOf(int x1, int y1, int x2, int y2, int penWidth, int y) {
    if (y < y1 || y >= y2) return {};
    const double cx = (double(x1) + x2) / 2, cy = (double(y1) + y2) / 2;
    const double a = (double(x2) - x1) / 2, b = (double(y2) - y1) / 2;
    const Row outer = ellipseRow(cx, cy, a, b, y);
    if (outer.empty()) return {};
    EllipseRow out{outer.lo, outer.hi, outer.lo, outer.hi};
    if (penWidth > 0) {
        // Inside the outline: the pixels of the ellipse shrunk by the pen width less one whose
        // four neighbours also belong to it; with one pixel of pen that is the ellipse's own
        // interior, so the outline is the 8-connected edge that closes the inside against a
        // 4-connected fill.
        const double shrink = penWidth - 1;
        const double ia = a - shrink, ib = b - shrink;
        const Row r0 = ellipseRow(cx, cy, ia, ib, y);
        const Row up = ellipseRow(cx, cy, ia, ib, y - 1), down = ellipseRow(cx, cy, ia, ib, y + 1);
        out.innerLo = std::max({r0.lo + 1, up.lo, down.lo});
        out.innerHi = std::min({r0.hi - 1, up.hi, down.hi});
        if (r0.empty() || up.empty() || down.empty()) out.innerLo = 1, out.innerHi = 0;
    }
    return out;
}

void ellipseRows(const PixelRows& rows, int x1, int y1, int x2, int y2, int penWidth, Pixel32 pen,
                 bool withBrush, Pixel32 brush, int rowFrom, int rowTo) {
    if (!rows.base) return;
    const int ya = std::max({y1, 0, rowFrom}), yb = std::min({y2, rows.height, rowTo});
    const int last = rows.width - 1;
    auto fill = [&](std::uint32_t* row, int lo, int hi, Pixel32 p) {
        lo = std::max(lo, 0);
        hi = std::min(hi, last);
        if (lo <= hi) std::fill(row + lo, row + hi + 1, p.value);
    };
    for (int y = ya; y < yb; ++y) {
        const EllipseRow r = ellipseRowOf(x1, y1, x2, y2, penWidth, y);
        if (r.empty()) continue;
        std::uint32_t* row = rows.row(y);
        const bool inner = r.innerLo <= r.innerHi;
        if (withBrush && inner) fill(row, r.innerLo, r.innerHi, brush);
        if (penWidth > 0) {
            if (!inner) {
                fill(row, r.lo, r.hi, pen);
            } else {
                fill(row, r.lo, r.innerLo - 1, pen);
                fill(row, r.innerHi + 1, r.hi, pen);
            }
        }
    }
}

void ellipse(Bitmap32& bmp, int x1, int y1, int x2, int y2, int penWidth, Pixel32 pen, bool withBrush,
             Pixel32 brush) {
    if (bmp.isEmpty()) return;
    ellipseRows(PixelRows(bmp), x1, y1, x2, y2, penWidth, pen, withBrush, brush, 0, bmp.height());
}

} // namespace tv::raster
