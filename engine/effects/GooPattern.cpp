/*
 * Cuts a picture into a grid of tiles and warps each through the same distortion map.
 * GooPatternLayoutOf works out the grid, the tile size and the largest jitter, and MakeGooPattern
 * then takes, warps and writes back one tile at a time in the same bitmap. Later tiles therefore
 * pick up what earlier ones left where they overlap, and changing the loop order changes the
 * picture.
 */
#include "engine/effects/GooPattern.h"

#include "core/Numbers.h"
#include "core/Random.h"
#include "engine/pictures/BitmapTransforms.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/resample/Resampler.h"

#include <algorithm>
#include <utility>

namespace tv {

GooPatternLayout GooPatternLayoutOf(int W, int H, int divisions, int randomness) {
    GooPatternLayout l;
    W = std::max(1, W);
    H = std::max(1, H);
    int n = divisions;
    // For 800 x 600, 20 divisions and randomness 50: n is 15, the tile width 53, t is 40, which
    // gives 15 rows of height 40, and the jitter limits are 5 and 4.
    if (H < W) n = Round(double(n) * H / W);
    // A very wide picture would round to no column at all.
    n = std::max(1, n);
    l.columns = n;
    l.tileWidth = std::max(1, Round(double(W) / n));
    const int t = std::max(1, Round(double(l.tileWidth) * H / W));
    l.rows = std::max(1, Round(double(H) / t));
    l.tileHeight = std::max(1, Round(double(H) / l.rows));
    l.jitterX = Round(randomness / 500.0 * l.tileWidth);
    l.jitterY = Round(double(l.jitterX) * H / W);
    return l;
}

Bitmap32 MakeGooPattern(Bitmap32 picture, const VectorMap& distortion, const GooPatternLayout& l,
                        Random& random, Progress& progress) {
    Bitmap32 result = std::move(picture);
    const int W = result.width(), H = result.height();
    if (W == 0 || H == 0) return result;
    progress.setGaugeMax(l.columns);
    Bitmap32 warped(kGooPatternTile, kGooPatternTile);
    for (int i = 1; i <= l.columns; ++i) {
        for (int j = 1; j <= l.rows; ++j) {
            const int rx = random(l.jitterX), ry = random(l.jitterY);
            const int x0 = std::max(0, (i - 1) * l.tileWidth + rx),
                      y0 = std::max(0, (j - 1) * l.tileHeight + ry);
            // The jitter counts twice on purpose of the sum: x0 already holds rx, so the tile is
            // both shifted and widened by it, then cut at the picture's edge.
            const int x1 = std::min(W, x0 + l.tileWidth + rx), y1 = std::min(H, y0 + l.tileHeight + ry);
            // The random numbers are already drawn, so a skipped tile does not shift the sequence
            // for the others.
            if (x1 <= x0 || y1 <= y0) continue;
            const QRect area(x0, y0, x1 - x0, y1 - y0);
            Bitmap32 tile = CopyPart(result, x0, y0, area.width(), area.height());
            resample(tile, kGooPatternTile, kGooPatternTile, ResampleMode::Linear);
            // The buffer is reused, so the previous tile's pixels are cleared first.
            warped.fill(Pixel32(0));
            // The distortion map is larger than the tile: its top-left tile-sized part applies.
            RemapThroughVectorMap(tile, distortion, warped, QRect(0, 0, kGooPatternTile, kGooPatternTile),
                                  RemapSampler::Linear);
            const Bitmap32 back = resampled(warped, area.width(), area.height(), ResampleMode::Linear);
            result.canvas().copyRect(area, back, QRect(0, 0, area.width(), area.height()));
            if (j == 1) {
                progress.setGauge(i);
                progress.pumpNow();
            }
        }
    }
    progress.setGauge(0);
    return result;
}

} // namespace tv
