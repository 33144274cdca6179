/*
 * Finds how far a line of grey values must be shifted to match itself, and builds a grid-sized
 * picture from one tile. PictureRow and PictureColumn supply lines for FindRepeatPeriod, which
 * returns 0 when it finds nothing. BuildFullPattern takes the tile through the optional filters,
 * repeats it by the counts of FullPatternTiles, then scales and crops. The filters work on a copy
 * of the tile before it is repeated, so the copies stay identical.
 */
#include "engine/boards/PatternExtractor.h"

#include "core/Numbers.h"
#include "engine/pictures/BitmapTransforms.h"
#include "engine/pictures/PictureFilters.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/resample/Resampler.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace tv {

int FindRepeatPeriod(const std::vector<int>& line, const PeriodSearch& search, Progress progress) {
    const int n = int(line.size());
    if (n < 2) return 0;
    const double s = 0.2 - search.scope / 500.0;
    // With n = 100, scope 95 gives a margin of 1 and scope 50 one of 10.
    const int margin = std::max(0, Round(n * s));
    const int first = std::max(1, n / 20); // never the line against itself
    const int last = n - margin;
    // The last pixel compared; at scope 100 the end of the line, never past it.
    const int lastPixel = std::min(last, n - 1);
    // b - t < a < b + t: the bound is exclusive, so tolerance 0 matches nothing.
    const int t = search.tolerance;
    double best = 0;
    int period = 0;
    for (int shift = first; shift <= last && shift < n; ++shift) {
        int count = 0;
        for (int x = shift; x <= lastPixel; ++x)
            count += std::abs(line.at(std::size_t(x - shift)) - line.at(std::size_t(x))) < t;
        // Dividing by n - shift, although the count stops at lastPixel, favours short shifts when
        // there is a margin. With n = 100 and margin 10, a perfect match scores 81/90 = 0.9 at
        // shift 10 but 71/80 = 0.8875 at shift 20.
        const double score = double(count) / (n - shift);
        // Strictly greater, so on a tie the shorter shift stays: without a margin, a line of
        // period 10 also scores 1 at 20, 30 and so on.
        if (score > best) {
            best = score;
            period = shift;
            progress.showReadout(period);
        }
        progress.pumpNow();
    }
    return best > 0 && period < n ? period : 0;
}

// A row outside the picture gives an empty line, for which FindRepeatPeriod returns 0. Red stands
// for the grey value, so the picture must already be grey.
std::vector<int> PictureRow(const Bitmap32& grey, int row) {
    std::vector<int> v;
    if (row < 0 || row >= grey.height()) return v;
    v.reserve(std::size_t(grey.width()));
    for (int x = 0; x < grey.width(); ++x)
        v.push_back(grey.pixel(x, row).red());
    return v;
}

std::vector<int> PictureColumn(const Bitmap32& grey, int column) {
    std::vector<int> v;
    if (column < 0 || column >= grey.width()) return v;
    v.reserve(std::size_t(grey.height()));
    for (int y = 0; y < grey.height(); ++y)
        v.push_back(grey.pixel(column, y).red());
    return v;
}

TileCount FullPatternTiles(int tileWidth, int tileHeight, const FullPatternParams& p) {
    TileCount c;
    if (tileWidth <= 0 || tileHeight <= 0 || p.sourceWidth <= 0 || p.sourceHeight <= 0) return c;
    c.across = std::max(1, p.amount);
    // The added half makes the count lean upwards: 8 across with a square tile and a 1000 x 900
    // source gives 7.2, then 7.7, so 8 down. The double cast keeps the division from truncating.
    c.down =
        std::max(1, Round(c.across * double(tileWidth) / tileHeight * p.sourceHeight / p.sourceWidth + 0.5));
    return c;
}

Bitmap32 TileOutlines(const Bitmap32& tile) {
    constexpr int kBorder = 16;
    const int w = tile.width(), h = tile.height();
    // A tile narrower than the border has fewer pixels to lend, so the strips shrink to its size
    // and are placed touching it; the rest of the border stays unfilled.
    const int bx = std::min(kBorder, w), by = std::min(kBorder, h);
    Bitmap32 padded(w + 2 * kBorder, h + 2 * kBorder);
    Canvas c(padded);
    c.draw(kBorder, kBorder, tile);
    // The neighbouring tiles' edges, so the outlines run on over the tile's borders.
    c.copyRect(QRect(kBorder + w, kBorder, bx, h), tile, QRect(0, 0, bx, h));
    c.copyRect(QRect(kBorder - bx, kBorder, bx, h), tile, QRect(w - bx, 0, bx, h));
    c.copyRect(QRect(kBorder, kBorder + h, w, by), tile, QRect(0, 0, w, by));
    c.copyRect(QRect(kBorder, kBorder - by, w, by), tile, QRect(0, h - by, w, by));
    // The diagonal neighbours too, or a flat tile would show edges at its corners.
    c.copyRect(QRect(kBorder - bx, kBorder - by, bx, by), tile, QRect(w - bx, h - by, bx, by));
    c.copyRect(QRect(kBorder + w, kBorder - by, bx, by), tile, QRect(0, h - by, bx, by));
    c.copyRect(QRect(kBorder - bx, kBorder + h, bx, by), tile, QRect(w - bx, 0, bx, by));
    c.copyRect(QRect(kBorder + w, kBorder + h, bx, by), tile, QRect(0, 0, bx, by));

    cv::Mat grey;
    cv::cvtColor(padded.mat(), grey, cv::COLOR_BGRA2GRAY);
    cv::Mat gx, gy, magnitude;
    cv::Sobel(grey, gx, CV_32F, 1, 0);
    cv::Sobel(grey, gy, CV_32F, 0, 1);
    cv::magnitude(gx, gy, magnitude);
    cv::Mat edges;
    // The magnitude is capped at 255 and inverted below: a vertical step of 40 grey levels gives 4
    // * 40 = 160, drawn as 95, while a flat area gives 255, white.
    magnitude.convertTo(edges, CV_8U); // saturating
    Bitmap32 out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = 255 - edges.at<unsigned char>(y + kBorder, x + kBorder);
            out.setPixel(x, y, Pixel32::fromRgb(v, v, v));
        }
    return out;
}

Bitmap32 BuildFullPattern(const Bitmap32& tile, const FullPatternParams& p) {
    const TileCount count = FullPatternTiles(tile.width(), tile.height(), p);
    if (count.across <= 0 || count.down <= 0) return {};
    Bitmap32 t = tile;
    if (p.grey) GrayBitmap32(t);
    if (p.autoCorrect) ContrastBitmap32(t, 8);
    // Outlines come last so that they follow the greyed and contrasted tile.
    if (p.outlines) t = TileOutlines(t);

    const int w = t.width(), h = t.height();
    Bitmap32 full(count.across * w, count.down * h);
    Canvas c(full);
    for (int i = 0; i < count.across; ++i)
        for (int j = 0; j < count.down; ++j)
            c.draw(i * w, j * h, t);

    const int gridW = std::max(1, p.gridCols * p.cellSize), gridH = std::max(1, p.gridRows * p.cellSize);
    // Scaled to cover the grid with its own aspect, then the overhang is cut off evenly.
    const double scale = std::max(double(gridW) / full.width(), double(gridH) / full.height());
    // The lower bounds keep rounding from leaving the picture a pixel short of the grid before the
    // crop. An 800 x 400 pattern on a 600 x 600 grid scales by 1.5 to 1200 x 600 and loses 300
    // pixels on either side.
    const int rw = std::max(gridW, Round(full.width() * scale)),
              rh = std::max(gridH, Round(full.height() * scale));
    full = resampled(full, rw, rh, ResampleMode::Linear);
    CropCentre32(full, gridW, gridH);
    return full;
}

} // namespace tv
