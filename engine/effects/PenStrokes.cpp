/*
 * Redraws a picture as pen strokes taken from several reduced copies of it. buildPenLevels must
 * fill the levels first, for at least the depth that drawPenStrokes will use. The drawing then
 * walks the levels from finest to coarsest and turns each sampled pixel into one or more strokes,
 * whose colour, length and width come from that pixel. The strokes are collected in a BandedLines
 * object and flushed before the final blur.
 */
#include "engine/effects/PenStrokes.h"

#include "core/Numbers.h"
#include "engine/pictures/BitmapTransforms.h"
#include "engine/pictures/PictureFilters.h"
#include "platform/graphics/canvas/BandedLines.h"
#include "platform/graphics/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

namespace tv {

void buildPenLevels(const Bitmap32& source, const PenStrokeParams& params, PenLevels& levels) {
    const int depth = std::clamp(params.depth, 1, int(levels.size()));
    Bitmap32 first = source;
    if (params.noColour) GrayBitmap32(first);
    ContrastBitmap32(first, params.contrast);
    // Each level is reduced from the full-size picture, not from the level before. A source 1000
    // wide gives 500, 333 and 250 for levels 1 to 3. Levels beyond depth are left as they were.
    for (int i = 1; i <= depth; ++i) {
        Bitmap32& level = levels[std::size_t(i - 1)];
        level = first;
        ResampleBitmap32(level, std::max(1, source.width() / (i + 1)), std::max(1, source.height() / (i + 1)),
                         3);
    }
}

Bitmap32 drawPenStrokes(const Bitmap32& source, const PenLevels& levels, const PenStrokeParams& params,
                        float scale, Random& random) {
    if (source.isEmpty()) return {};
    const float q = scale;
    const int depth = std::clamp(params.depth, 1, int(levels.size()));
    Bitmap32 canvasBitmap = params.overSource ? source : Bitmap32(source.width(), source.height());
    const CanvasState& state = canvasBitmap.canvasState();
    const int ox = state.originX, oy = state.originY;
    raster::BandedLines strokes(canvasBitmap);
    // The pen as the last stroke leaves it on the canvas.
    Color lastColour;
    int lastWidth = 0, lastX = 0, lastY = 0;
    const float a = float(params.angle) / 180.0f * float(M_PI);
    const float cosA = std::cos(a), sinA = std::sin(a);
    int hatch = 0; // kept over all strokes
    for (int i = 1; i <= depth; ++i) {
        const Bitmap32& level = levels[std::size_t(i - 1)];
        if (level.isEmpty()) continue;
        // Level 2 with interval 1 samples every third pixel, and since positions are multiplied by
        // i + 1, its strokes start 9 canvas pixels apart before jitter.
        const int step = i + std::max(1, params.interval);
        for (int y = 0; y < level.height() - 1; y += step) {
            const std::uint32_t* row = level.scanLine(y);
            for (int x = 0; x < level.width() - 1; x += step) {
                // The jitter is drawn in this order and is not centred.
                const int jx1 = random(2 * i), jx2 = random(4 * i);
                const int cx = Round(float(jx1 - jx2) * q) + (i + 1) * x;
                const int jy1 = random(2 * i), jy2 = random(4 * i);
                const int cy = Round(float(jy1 - jy2) * q) + (i + 1) * y;

                const Pixel32 pixel(row[x]);
                Color colour;
                // The value grows with brightness: 255 gives length 0 and width 1, while 0 gives
                // the longest and thickest stroke.
                int darkness;
                if (params.noColour) {
                    const int g = pixel.red();
                    // With threshold 25 and steepness 2, a grey of 100 is drawn as 75. The length
                    // and width still follow the unchanged 100.
                    const int grey = std::min(255, params.threshold + Round(params.steepness / 4.0 * g));
                    colour = Color::fromRgb(grey, grey, grey);
                    darkness = g;
                } else {
                    colour = toColor(pixel);
                    darkness = Round((pixel.red() + pixel.green() + pixel.blue()) / 3.0);
                }
                // This is half the stroke, laid off to both sides of the centre. Length 9, scale
                // 1, level 2 and darkness 55 give 7; thickness 4 then gives width 3.
                const float hl = float(Round(params.length * q / 2.0f * i * (255 - darkness) / 255.0f));
                const int width = Round(params.thickness - (params.thickness - 1) * darkness / 255.0);
                const int penWidth = std::max(1, width);
                const Pixel32 pen = toPixel(colour);
                lastColour = colour, lastWidth = penWidth;
                const int count = params.multiple ? penWidth : 1;
                for (int n = 0; n < count; ++n) {
                    const float e1 = float(Round(float(random(4)) * q));
                    const float e2 = float(Round(float(random(8)) * q));
                    // With hatching off this stays 0, so the first direction below is used
                    // throughout and no random number is spent on it.
                    if (params.hatch) hatch = random(100);
                    const float fx = float(cx), fy = float(cy);
                    int x0, y0;
                    if (hatch < 51) {
                        x0 = Round(fx - hl * cosA - e2), y0 = Round(fy - hl * sinA - e2);
                        lastX = Round(fx + hl * cosA + e1), lastY = Round(fy + hl * sinA + e1);
                    } else {
                        // Here the vertical part has the opposite sign, so the stroke leans the
                        // other way.
                        x0 = Round(fx - hl * cosA - e1), y0 = Round(fy + hl * sinA + e1);
                        lastX = Round(fx + hl * cosA + e2), lastY = Round(fy - hl * sinA - e2);
                    }
                    strokes.add(x0 - ox, y0 - oy, lastX - ox, lastY - oy, pen, penWidth);
                }
            }
        }
    }
    // The collected strokes must be on the bitmap before it is blurred.
    strokes.flush();
    // The width is at least 1 after any stroke, so 0 means that none was drawn and the pen is left
    // alone.
    if (lastWidth > 0) {
        Canvas canvas = canvasBitmap.canvas();
        canvas.setPen(lastColour, lastWidth);
        canvas.moveTo(lastX, lastY);
    }
    BlurBitmap32(canvasBitmap, 0.8);
    return canvasBitmap;
}

} // namespace tv
