/*
 * Changes a finished picture as a whole: mixes in the source, smooths, masks, or adds a frame
 * inside or around it. The steps call none of each other and share no state beyond the bitmap
 * passed in, so the caller's order decides what each one sees. The blend and the mask compute each
 * pixel from its own inputs and run their rows in parallel, while the smoothing reads pixels it
 * has already written and has to stay serial. Channels are worked on as packed bytes in integer
 * arithmetic.
 */
#include "engine/render/FinishingSteps.h"

#include "core/Numbers.h"
#include "engine/pictures/BitmapTransforms.h"
#include "engine/pictures/PictureFilters.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/canvas/Raster.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <opencv2/core/utility.hpp>

namespace tv {

namespace {

constexpr std::uint32_t kRgb = 0x00FFFFFFu;
constexpr std::uint32_t kRedRgb = 0x00FF0000u;

inline std::uint32_t channel(std::uint32_t p, int shift) {
    return (p >> shift) & 255u;
}


// The picture's rect [x1, x2) x [y1, y2) copied into an opaque white picture of the same size.
Bitmap32 framed(const Bitmap32& b, int x1, int y1, int x2, int y2) {
    Bitmap32 t(b.width(), b.height());
    x1 = std::max(x1, 0), y1 = std::max(y1, 0);
    x2 = std::min(x2, b.width()), y2 = std::min(y2, b.height());
    for (int y = y1; y < y2; ++y)
        std::copy(b.scanLine(y) + x1, b.scanLine(y) + x2, t.scanLine(y) + x1);
    return t;
}

} // namespace

void BlendSourceImage(Bitmap32& result, const Bitmap32& outsideMap, const Bitmap32& workSource, int rimWidth,
                      const FinishSettings& settings, bool fitKeepAspect) {
    if (result.isEmpty() || workSource.isEmpty()) return;
    const int sw = workSource.width(), sh = workSource.height();
    // The bar counts thousandths of the shorter side: 50 on an 800 x 600 source clips 30 pixels
    // from each edge.
    const int clip = settings.clipEdges ? Round(double(settings.clipBar) / 1000 * std::min(sw, sh)) : 0;
    const std::uint32_t wt = std::uint32_t(std::clamp(settings.blendWeight, 0, 255));
    // With no weight the result would stay as it is, so the resampling and the blur are skipped.
    if (wt == 0) return;

    // The frame keeps the source's full size, so the clipped picture is fitted at the same scale
    // and position as an unclipped one, with white where the edges were.
    Bitmap32 t = framed(workSource, clip, clip, sw - clip, sh - clip);
    if (fitKeepAspect)
        FitKeepAspect(t, result);
    else
        ResampleBitmap32(t, result.width(), result.height(), 3);
    BlurBitmap32(t, 4);

    const int w = result.width(), h = result.height();
    // A map of another size is ignored, since its pixels could not be matched to the result's, and
    // the blend then covers everything inside the rim.
    const bool withMap = outsideMap.width() == w && outsideMap.height() == h;
    const int y1 = std::max(rimWidth, 0), y2 = h - rimWidth - 1;
    if (y1 > y2) return;
    // Every pixel on its own: the rows run side by side.
    const raster::PixelRows rows(result);
    cv::parallel_for_(cv::Range(y1, y2 + 1), [&](const cv::Range& range) {
        for (int y = range.start; y < range.end; ++y) {
            std::uint32_t* r = rows.row(y);
            // Read through the const overload, so that no thread asks for write access to the
            // shared picture.
            const std::uint32_t* s = std::as_const(t).scanLine(y);
            const std::uint32_t* o = withMap ? outsideMap.scanLine(y) : nullptr;
            for (int x = std::max(rimWidth, 0); x <= w - rimWidth - 1; ++x) {
                // The map's alpha is masked off before the comparison, so red counts at any
                // opacity.
                if (o && (o[x] & kRgb) == kRedRgb) continue;
                std::uint32_t out = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    // Rounded to nearest by the 127, for all four channels including alpha: weight
                    // 64 with source 200 and result 100 gives (12800 + 19100 + 127) / 255 = 125.
                    const std::uint32_t v =
                        (channel(s[x], shift) * wt + channel(r[x], shift) * (255u - wt) + 127u) / 255u;
                    out |= v << shift;
                }
                r[x] = out;
            }
        }
    });
}

void AntiAlias(Bitmap32& bitmap, int x1, int y1, int x2, int y2) {
    // Works on a 24-bit copy: every pixel ends opaque.
    Bitmap32 t = Bitmap32::fromImage(bitmap.to24());
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Keeps a neighbour on all four sides of each pixel. A picture under 3 pixels wide or high
    // leaves the loops empty, but still ends opaque.
    x1 = std::max(x1, 1), y1 = std::max(y1, 1);
    x2 = std::min(x2, t.width() - 2), y2 = std::min(y2, t.height() - 2);
    for (int y = y1; y <= y2; ++y) {
        const std::uint32_t* up = t.scanLine(y - 1);
        std::uint32_t* row = t.scanLine(y);
        const std::uint32_t* down = t.scanLine(y + 1);
        for (int x = x1; x <= x2; ++x) {
            std::uint32_t out = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                // The upper and left neighbours are already averaged, the lower and right ones are
                // not, so the order of the loops is part of the result. The division drops the
                // remainder: 100, 203, 100 and 200 give 603 / 4 = 150.
                const std::uint32_t sum = channel(up[x], shift) + channel(down[x], shift) +
                                          channel(row[x - 1], shift) + channel(row[x + 1], shift);
                out |= (sum / 4u) << shift;
            }
            row[x] = out;
        }
    }
    bitmap.image() = t.image();
}

void ApplyMask(Bitmap32& bitmap, const Bitmap32& mask) {
    if (bitmap.isEmpty() || mask.isEmpty()) return;
    Bitmap32 sized;
    const Bitmap32* m = &mask;
    if (mask.width() != bitmap.width() || mask.height() != bitmap.height()) {
        // The resampling works in place, so a copy is scaled and the caller's mask keeps its size.
        sized = mask;
        ResampleBitmap32(sized, bitmap.width(), bitmap.height(), 3);
        m = &sized;
    }
    const int w = bitmap.width();
    const raster::PixelRows rows(bitmap);
    cv::parallel_for_(cv::Range(0, bitmap.height()), [&](const cv::Range& range) {
        for (int y = range.start; y < range.end; ++y) {
            std::uint32_t* b = rows.row(y);
            const std::uint32_t* k = m->scanLine(y);
            for (int x = 0; x < w; ++x) {
                std::uint32_t out = 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8) {
                    // Screen of the picture with the negated mask: 255 - (255 - b) x m / 255.
                    const std::uint32_t v =
                        255u - ((255u - channel(b[x], shift)) * channel(k[x], shift) + 127u) / 255u;
                    out |= v << shift;
                }
                b[x] = out;
            }
        }
    });
}

void AddWhiteRim(Bitmap32& bitmap, int rimBar) {
    if (bitmap.isEmpty()) return;
    const int w = bitmap.width(), h = bitmap.height();
    // The width sets the frame for the top and bottom too: a bar of 15 on a picture 1000 wide
    // gives 100 pixels on every side.
    const int px = Round(double(rimBar) / 150 * w);
    // Painted in place: everything outside [px, w - px) x [px, h - px) becomes opaque white.
    const int x1 = std::clamp(px, 0, w), x2 = std::clamp(w - px, x1, w);
    const int y1 = std::clamp(px, 0, h), y2 = std::clamp(h - px, y1, h);
    constexpr std::uint32_t white = 0xFFFFFFFFu;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = bitmap.scanLine(y);
        if (y < y1 || y >= y2 || x1 == x2) {
            std::fill(row, row + w, white);
            continue;
        }
        std::fill(row, row + x1, white);
        std::fill(row + x2, row + w, white);
    }
}

void AddRim(Bitmap32& bitmap, const Bitmap32& reference, Pixel32 fill, bool resample, int rimWidth) {
    const int rim = std::max(rimWidth, 0);
    Bitmap32 t(bitmap.width() + 2 * rim, bitmap.height() + 2 * rim, fill);
    for (int y = 0; y < bitmap.height(); ++y)
        std::copy(bitmap.scanLine(y), bitmap.scanLine(y) + bitmap.width(), t.scanLine(y + rim) + rim);
    // The padded picture replaces the bitmap below, so the canvas state has to be carried over
    // first or it would be lost.
    t.canvasState() = bitmap.canvasState();
    bitmap = std::move(t);
    if (resample) ResampleBitmap32(bitmap, reference.width(), reference.height(), 3);
}

} // namespace tv
