/*
 * Reduces a picture to one palette index per brick cell, and can derive a palette from the picture
 * itself. BuildColourGrid resamples the source to the grid size, lets DitherImage spread the
 * colour error when asked, and then gives each cell its index through MatchCellColour. Dithering
 * picks colours by squared distance, while the final match ranks them by BrickMatchScore, so the
 * two can prefer different colours for the same pixel. BuildFreePalette works before that path: it
 * cuts the resampled pixels into boxes and fills the parallel lists of a BrickLibrary, which can
 * then serve as the palette.
 */
#include "generators/bricks/BrickColourGrid.h"

#include "core/Format.h"
#include "core/Numbers.h"
#include "core/ShellSortPairs.h"
#include "platform/graphics/resample/Resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace tv {

int ClampByte(int v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

// The weights add up to 10 and a channel distance is at most 255, so a score never exceeds 2550.
// MatchCellColour relies on this when it gives unchecked colours 100000.
int BrickMatchScore(Color pixel, Color palette) {
    // Slot 0 is filler, as the four values that are sorted and weighted sit in slots 1 to 4. The
    // zero in slot 4 is the fourth value beside the three channel distances.
    std::array<int, 5> s = {0, std::abs(pixel.red() - palette.red()),
                            std::abs(pixel.green() - palette.green()),
                            std::abs(pixel.blue() - palette.blue()), 0};
    std::array<int, 5> p = {0, 1, 2, 3, 4};
    ShellSortPairs(s, p, 4);
    return 4 * s[std::size_t(p[1])] + 3 * s[std::size_t(p[2])] + 2 * s[std::size_t(p[3])] +
           s[std::size_t(p[4])];
}

std::optional<int> NearestCheckedColour(const BrickLibrary& lib, const std::vector<bool>& checked, int r,
                                        int g, int b) {
    std::optional<int> best;
    int bestDistance = 0;
    // A checked list shorter than the palette leaves the remaining colours out, and a longer one
    // is cut off at the palette's end.
    const int n = std::min(lib.ColourCount(), int(checked.size()));
    for (int k = 0; k < n; ++k) {
        if (!checked[std::size_t(k)]) continue;
        const Color c = lib.PaletteRGB[std::size_t(k)];
        const int dr = r - c.red(), dg = g - c.green(), db = b - c.blue();
        const int d = dr * dr + dg * dg + db * db;
        if (!best || d < bestDistance) best = k, bestDistance = d;
    }
    return best;
}

// Unlike NearestCheckedColour, this still returns a palette index when nothing is checked: all
// keys are then 100000 and the sort's order decides. Equal scores are also settled by the sort,
// not by the lowest index.
int MatchCellColour(const BrickLibrary& lib, const std::vector<bool>& checked, Color c) {
    const int n = lib.ColourCount();
    if (n <= 0) return -1;
    // One element more than the palette has, because the pairs are sorted in places 1 to n and the
    // winner is read from place 1.
    std::vector<int> keys(std::size_t(n) + 1), values(std::size_t(n) + 1);
    for (int k = 0; k < n; ++k) {
        const bool on = k < int(checked.size()) && checked[std::size_t(k)];
        keys[std::size_t(k) + 1] = on ? BrickMatchScore(c, lib.PaletteRGB[std::size_t(k)]) : 100000;
        values[std::size_t(k) + 1] = k;
    }
    ShellSortPairs(keys, values, n);
    return values[1];
}

void DitherImage(Bitmap32& picture, const BrickLibrary& lib, const std::vector<bool>& checked,
                 Progress& progress) {
    const int W = picture.width(), H = picture.height();
    if (W < 3 || H < 3) return;
    progress.setGaugeMax(H - 2);
    constexpr std::array<double, 4> weights = {0.4375, 0.1875, 0.3125, 0.0625};
    // Staying one pixel away from the borders keeps all four neighbours that receive error inside
    // the picture. Border pixels can still change, since they take error from the pixels next to
    // them.
    for (int y = 1; y <= H - 2; ++y) {
        progress.setGauge(y);
        progress.pumpNow();
        for (int x = 1; x <= W - 2; ++x) {
            // This value already includes the error passed on by pixels visited earlier, so the
            // scan must run left to right and top to bottom. It is read before the pixel is
            // overwritten, because the error is measured from it.
            const Pixel32 px = picture.pixel(x, y);
            const std::optional<int> best =
                NearestCheckedColour(lib, checked, px.red(), px.green(), px.blue());
            // Whether a colour is found depends only on the checked list, so this return happens
            // at the first pixel, before anything has been changed.
            if (!best) return;
            const Color c = lib.PaletteRGB[std::size_t(*best)];
            picture.setPixel(x, y, toPixel(c));
            const std::array<int, 3> err = {px.red() - c.red(), px.green() - c.green(), px.blue() - c.blue()};
            // The order matches the weights: right 7/16, lower left 3/16, below 5/16, lower right
            // 1/16. An error of 10 is passed on as 4, 2, 3 and 1.
            const std::array<std::array<int, 2>, 4> targets = {
                {{x + 1, y}, {x - 1, y + 1}, {x, y + 1}, {x + 1, y + 1}}};
            for (std::size_t t = 0; t < targets.size(); ++t) {
                const Pixel32 q = picture.pixel(targets[t][0], targets[t][1]);
                const int r = ClampByte(q.red() + Round(weights[t] * err[0]));
                const int g = ClampByte(q.green() + Round(weights[t] * err[1]));
                const int b = ClampByte(q.blue() + Round(weights[t] * err[2]));
                picture.setPixel(targets[t][0], targets[t][1], Pixel32::fromRgb(r, g, b));
            }
        }
    }
    progress.setGauge(0);
}

ColourIndexGrid BuildColourGrid(const Bitmap32& source, const BrickLibrary& lib,
                                const ColourGridParams& params, Progress& progress,
                                Bitmap32* bitmap) {
    ColourIndexGrid grid;
    grid.width = std::max(1, params.gridWidth);
    grid.height = std::max(1, params.gridHeight);
    grid.index.assign(std::size_t(grid.width) * std::size_t(grid.height), 0);
    // Without a picture or a palette the grid keeps its size with index 0 in each cell, and the
    // bitmap is left untouched. Check for an empty palette before using those indexes.
    if (source.isEmpty() || lib.ColourCount() == 0) return grid;
    Bitmap32 picture = resampled(source, grid.width, grid.height, ResampleMode::Nearest);
    if (params.dither) DitherImage(picture, lib, params.checked, progress);
    // Cells of one colour match alike; the last match is kept for the runs a picture has.
    std::uint32_t lastRgb = 0xFFFFFFFFu;
    // The start value of lastRgb has its top byte set, which a masked pixel never has, so the
    // first cell is always matched and this 0 is never stored from here.
    int lastIndex = 0;
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            // The top byte is masked off so that pixels differing only there count as one colour;
            // it is set to 0xFF again for the match.
            const std::uint32_t rgb = picture.pixel(x, y).value & 0x00FFFFFFu;
            if (rgb != lastRgb) {
                lastIndex = MatchCellColour(lib, params.checked, toColor(Pixel32(rgb | 0xFF000000u)));
                lastRgb = rgb;
            }
            grid.index[std::size_t(y) * std::size_t(grid.width) + std::size_t(x)] = lastIndex;
        }
    }
    if (bitmap) {
        bitmap->setSize(grid.width, grid.height);
        for (int y = 0; y < grid.height; ++y)
            for (int x = 0; x < grid.width; ++x)
                bitmap->setPixel(x, y, lib.PaletteColor32[std::size_t(grid.at(x, y))]);
    }
    return grid;
}

// Indexes outside 0 to colourCount - 1, such as the -1 of an empty palette, are skipped, so the
// counts may add up to less than the number of cells.
std::vector<int> CountGridColours(const ColourIndexGrid& grid, int colourCount) {
    std::vector<int> counts(std::size_t(std::max(0, colourCount)), 0);
    for (const int k : grid.index)
        if (k >= 0 && k < colourCount) ++counts[std::size_t(k)];
    return counts;
}

namespace {

using Rgb = std::array<int, 3>;

// A box owns no pixels: it is the half-open range begin to end of one shared list. Splitting
// reorders pixels only inside that range, so the other boxes stay valid.
struct Box {
    std::size_t begin, end; // range of the pixel list
    int widestChannel = 0;
    int range = 0;
    double error = 0; // sum of squared distances from the box's mean
};

// The box must hold at least one pixel, as the error divides by the count.
void measure(Box& box, const std::vector<Rgb>& pixels) {
    Rgb lo = {255, 255, 255}, hi = {0, 0, 0};
    for (std::size_t i = box.begin; i < box.end; ++i)
        for (int c = 0; c < 3; ++c) {
            lo[std::size_t(c)] = std::min(lo[std::size_t(c)], pixels[i][std::size_t(c)]);
            hi[std::size_t(c)] = std::max(hi[std::size_t(c)], pixels[i][std::size_t(c)]);
        }
    // Starting below zero lets the first channel win even when all pixels are equal, so
    // widestChannel is always set; equal ranges keep the earlier channel.
    box.range = -1;
    for (int c = 0; c < 3; ++c)
        if (hi[std::size_t(c)] - lo[std::size_t(c)] > box.range)
            box.range = hi[std::size_t(c)] - lo[std::size_t(c)], box.widestChannel = c;
    std::array<double, 3> sum{}, squares{};
    for (std::size_t i = box.begin; i < box.end; ++i)
        for (std::size_t c = 0; c < 3; ++c) {
            sum[c] += pixels[i][c];
            squares[c] += double(pixels[i][c]) * pixels[i][c];
        }
    // The sum of squares minus the squared sum over n equals the summed squared distance from the
    // mean, without a second pass. For 10 and 20 that is 500 - 900 / 2 = 50, or 25 + 25.
    const double n = double(box.end - box.begin);
    box.error = 0;
    for (std::size_t c = 0; c < 3; ++c)
        box.error += squares[c] - sum[c] * sum[c] / n;
}

} // namespace

BrickLibrary BuildFreePalette(const Bitmap32& source, int gridWidth, int gridHeight, int n) {
    BrickLibrary lib;
    const int w = std::max(1, gridWidth), h = std::max(1, gridHeight);
    std::vector<Rgb> pixels;
    if (!source.isEmpty()) {
        const Bitmap32 small = resampled(source, w, h, ResampleMode::Bell);
        pixels.reserve(std::size_t(w) * std::size_t(h));
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x) {
                const Pixel32 p = small.pixel(x, y);
                pixels.push_back({p.red(), p.green(), p.blue()});
            }
    }
    n = std::clamp(n, 1, 50);

    // Median cut: split the box of the largest colour error along its widest channel at the
    // median until there are n, so that distinct regions get colours before shades of one.
    std::vector<Box> boxes;
    if (!pixels.empty()) {
        boxes.push_back({0, pixels.size()});
        measure(boxes.back(), pixels);
    }
    while (int(boxes.size()) < n) {
        auto widest = std::max_element(boxes.begin(), boxes.end(),
                                       [](const Box& a, const Box& b) { return a.error < b.error; });
        if (widest == boxes.end() || widest->range <= 0) break; // every box holds one colour
        const int c = widest->widestChannel;
        // A range above zero means at least two pixels, so neither half is empty. The cut is by
        // position, not by value: 10, 10, 10, 90 splits into 10, 10 and 10, 90, so one colour can
        // end up in two boxes.
        const std::size_t b = widest->begin, e = widest->end, mid = b + (e - b) / 2;
        std::nth_element(pixels.begin() + std::ptrdiff_t(b), pixels.begin() + std::ptrdiff_t(mid),
                         pixels.begin() + std::ptrdiff_t(e),
                         [c](const Rgb& x, const Rgb& y) { return x[std::size_t(c)] < y[std::size_t(c)]; });
        Box lower{b, mid}, upper{mid, e};
        measure(lower, pixels);
        measure(upper, pixels);
        *widest = lower;
        // The lower half has to be stored through widest before this call, as growing the vector
        // may invalidate the iterator.
        boxes.push_back(upper);
    }

    // A picture of fewer colours than asked for repeats them, most frequent first, so that the
    // palette always holds the n entries asked for.
    std::vector<std::size_t> order(boxes.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&boxes](std::size_t a, std::size_t b) {
        return boxes[a].end - boxes[a].begin > boxes[b].end - boxes[b].begin;
    });
    // With two boxes and n = 5, the added entries are the larger, the smaller and the larger
    // again. The check for no boxes also prevents a remainder by zero.
    for (std::size_t k = boxes.size(); !boxes.empty() && int(k) < n; ++k)
        boxes.push_back(boxes[order[(k - order.size()) % order.size()]]);

    for (const Box& box : boxes) {
        std::array<long long, 3> sum{};
        for (std::size_t i = box.begin; i < box.end; ++i)
            for (int c = 0; c < 3; ++c)
                sum[std::size_t(c)] += pixels[i][std::size_t(c)];
        const double count = double(box.end - box.begin);
        const Color colour =
            Color::fromRgb(Round(sum[0] / count), Round(sum[1] / count), Round(sum[2] / count));
        // Taken before the lists grow, so that it is the position of the new colour. The four
        // lists must be extended together, since one index addresses them all.
        const int i = lib.ColourCount();
        lib.PaletteRGB.push_back(colour);
        lib.PaletteColor32.push_back(toPixel(colour));
        lib.ColourNumbers.push_back(i);
        lib.ColourNames.append(
            Format(QStringLiteral("R%d G%d B%d"), {colour.red(), colour.green(), colour.blue()}));
    }

    static constexpr std::array<BrickLibrary::TypeSize, 10> kSizes = {
        {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 6}, {1, 8}, {2, 2}, {2, 3}, {2, 4}, {2, 6}}};
    for (int t = 0; t < int(kSizes.size()); ++t) {
        const BrickLibrary::TypeSize s = kSizes[std::size_t(t)];
        lib.BrickTypes.push_back(s);
        lib.BrickTypeNames.append(QStringLiteral("Brick_%1").arg(t, 2, 10, QLatin1Char('0')));
        // Availability falls with the square root of the brick's area, and is the same for each
        // colour: 100 for 1 x 1, 50 for 1 x 4 and 2 x 2, 29 for 2 x 6.
        lib.BrickAvailability.emplace_back(std::size_t(lib.ColourCount()),
                                           Round(100 / std::sqrt(double(s.first * s.second))));
    }
    lib.LShapeTypeIndex = -1;
    lib.LibraryName = QStringLiteral("Source colours");
    return lib;
}

} // namespace tv
