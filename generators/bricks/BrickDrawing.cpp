/*
 * Draws bricks with lit and shaded edges into a bitmap and multiplies a stud picture over the
 * cells. ComputeBrickShades takes each palette colour through HSL to get a dark and a light
 * variant, stored in that order. DrawBrick and DrawLShape depend on the order: shades[0] goes to
 * the bottom and right edges, shades[1] to the top and left. DrawStuds changes the pixels already
 * in the bitmap, so it belongs after the bricks are drawn.
 */
#include "generators/bricks/BrickDrawing.h"

#include "core/Numbers.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/resample/Resampler.h"

#include <algorithm>
#include <cmath>

namespace tv {

Hsl RgbToHsl(Color c) {
    const double r = c.red() / 255.0, g = c.green() / 255.0, b = c.blue() / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    Hsl out;
    out.l = (mx + mn) / 2;
    const double d = mx - mn;
    // Greys leave here, before the divisions by d. Past this point neither saturation divisor can
    // be zero.
    if (d <= 0) return out;
    out.s = out.l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    double h = 0;
    // Each case places the hue in a sector of the circle counted in sixths. The added 6 keeps a
    // red with more blue than green from going negative: (255, 0, 128) gives -0.5 + 6 = 5.5, so h
    // is about 0.92.
    if (mx == r)
        h = (g - b) / d + (g < b ? 6 : 0);
    else if (mx == g)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    out.h = h / 6;
    return out;
}

namespace {
// Over one turn of t the channel rises from p to q, stays at q, falls back and stays at p. A
// single wrap is enough only for t from -1 to 2, which holds for a hue of 0 to 1 shifted by a
// third.
double hueChannel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}
int channel(double v) {
    return std::clamp(Round(v * 255), 0, 255);
}
} // namespace

// Lightness and saturation are clamped here, so callers may scale them freely, but the hue is not
// and must already lie in 0 to 1.
Color HslToRgb(const Hsl& hsl) {
    const double l = std::clamp(hsl.l, 0.0, 1.0);
    const double s = std::clamp(hsl.s, 0.0, 1.0);
    if (s <= 0) return Color::fromRgb(channel(l), channel(l), channel(l));
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    return Color::fromRgb(channel(hueChannel(p, q, hsl.h + 1.0 / 3)), channel(hueChannel(p, q, hsl.h)),
                          channel(hueChannel(p, q, hsl.h - 1.0 / 3)));
}

// Depth 1 and shade 30 give f = 0.3, so a lightness of 0.5 becomes 0.35 and 0.65. With f above 1
// the dark lightness turns negative and is clamped to black. Black itself stays black in both
// variants, since scaling zero changes nothing.
std::vector<BrickShades> ComputeBrickShades(const std::vector<Color>& palette, int depth, int shade) {
    const double f = double(depth) * shade / 100;
    std::vector<BrickShades> out;
    out.reserve(palette.size());
    for (const Color c : palette) {
        const Hsl hsl = RgbToHsl(c);
        const Color dark = HslToRgb({hsl.h, hsl.s, hsl.l * (1 - f)});
        const Color light = HslToRgb({hsl.h, hsl.s, std::min(hsl.l * (1 + f), 0.99)});
        out.push_back({dark, light});
    }
    return out;
}

void DrawBrick(Bitmap32& bitmap, int x, int y, int w, int h, Color fill, const BrickShades& shades,
               BrickStyle style) {
    const bool lego = style == BrickStyle::Lego;
    // The pen width also sets how far the fill stops short. For a brick at x = 0 with w = 10, the
    // Lego fill covers 0 to 8 with the dark edge at 9; otherwise it covers 0 to 7 and the wider
    // pen runs at 8.
    const int p = lego ? 1 : 2;
    Canvas c = bitmap.canvas();
    c.setBrush(fill);
    c.fillRect(QRect(x, y, w - p, h - p));
    c.setPen(shades[1], p);
    c.moveTo(x, y + h - 2);
    c.lineTo(x, lego ? y : y - 1);
    c.lineTo(x + w - p, y);
    if (lego) c.lineTo(x + w, y);
    // The dark edges come second, so they lie on top wherever the strokes overlap.
    c.setPen(shades[0], p);
    c.moveTo(x, y + h - p);
    c.lineTo(x + w - p, y + h - p);
    c.lineTo(x + w - p, y);
}

// The offsets are in cells from the corner cell of the L, with y growing downwards: one partner
// lies beside the corner and one above or below it. Values other than 1 to 3 give the partners
// above and to the left.
std::array<CellOffset, 2> LShapePartners(int orientation) {
    switch (orientation) {
    case 1:
        return {CellOffset{1, 0}, CellOffset{0, -1}};
    case 2:
        return {CellOffset{1, 0}, CellOffset{0, 1}};
    case 3:
        return {CellOffset{0, 1}, CellOffset{-1, 0}};
    default:
        return {CellOffset{0, -1}, CellOffset{-1, 0}};
    }
}

// Here x and y locate the corner cell and w and h measure one cell, not the whole brick, so the
// shape may extend left of x or above y.
void DrawLShape(Bitmap32& bitmap, int x, int y, int w, int h, Color fill, const BrickShades& shades,
                int orientation) {
    const std::array<CellOffset, 2> partners = LShapePartners(orientation);
    const std::array<CellOffset, 3> cells = {CellOffset{0, 0}, partners[0], partners[1]};
    auto inL = [&cells](int dx, int dy) {
        return std::any_of(cells.begin(), cells.end(),
                           [&](const CellOffset& c) { return c.dx == dx && c.dy == dy; });
    };
    // One pixel up and left, as the two-pixel pens of the Ministeck bricks lie.
    const int ox = x - 1, oy = y - 1;
    Canvas c = bitmap.canvas();
    c.setBrush(fill);
    for (const CellOffset& cell : cells)
        c.fillRect(QRect(ox + cell.dx * w, oy + cell.dy * h, w, h));
    constexpr int band = 2;
    for (const CellOffset& cell : cells) {
        const int left = ox + cell.dx * w, top = oy + cell.dy * h;
        // Dark bottom and right edges first, so that the light ones keep the upper-left corners.
        c.setBrush(shades[0]);
        // An edge is drawn only where the neighbouring cell is outside the L, so the three cells
        // read as one brick. In orientation 2 the corner cell gets its top and left edges only.
        if (!inL(cell.dx, cell.dy + 1)) c.fillRect(QRect(left, top + h - band, w, band));
        if (!inL(cell.dx + 1, cell.dy)) c.fillRect(QRect(left + w - band, top, band, h));
        c.setBrush(shades[1]);
        if (!inL(cell.dx, cell.dy - 1)) c.fillRect(QRect(left, top, w, band));
        if (!inL(cell.dx - 1, cell.dy)) c.fillRect(QRect(left, top, band, h));
    }
}

void DrawStuds(Bitmap32& bitmap, const Bitmap32& stud, int cols, int rows, int cellSize) {
    // The size check also guards the divisions and remainders by cellSize below.
    if (stud.isEmpty() || cellSize < 1 || bitmap.isEmpty()) return;
    const Bitmap32 tile = resampled(stud, cellSize, cellSize, ResampleMode::Nearest);
    const int w = bitmap.width(), h = bitmap.height();
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = bitmap.scanLine(y);
        const int j = y / cellSize;
        const std::uint32_t* studRow = tile.scanLine(y % cellSize);
        for (int x = 0; x < w; ++x) {
            const Pixel32 a(row[x]);
            // Pixels outside the cells multiply with white, so they keep their colour.
            const Pixel32 b =
                (j < rows && x / cellSize < cols) ? Pixel32(studRow[x % cellSize]) : Pixel32(0xFFFFFFFFu);
            // Multiplying can only darken or keep a channel: 200 under a stud value of 128 becomes
            // 100, and under 255 stays 200. A second call on the same bitmap would darken it
            // again.
            row[x] = Pixel32::fromRgb(a.red() * b.red() / 255, a.green() * b.green() / 255,
                                      a.blue() * b.blue() / 255)
                         .value;
        }
    }
}

} // namespace tv
