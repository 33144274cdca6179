/*
 * Turns a picture into white line segments on black whose length follows the brightness, and can
 * fill the black with the picture's colours. The source is made grey and fitted to a whole number
 * of blocks. For a slanted angle it is turned, drawn along its rows and turned back; for angle 0
 * it is drawn along its columns directly. Both ways end in the same crop, which sets the size the
 * colour picture must share.
 */
#include "engine/effects/LineHalftone.h"

#include "core/Numbers.h"
#include "core/state/EffectsState.h"
#include "engine/pictures/BitmapTransforms.h"
#include "engine/pictures/PictureFilters.h"
#include "platform/graphics/canvas/Raster.h"

#include <algorithm>
#include <vector>

namespace tv {

LineHalftoneSizes lineHalftoneSizes(int sourceWidth, int sourceHeight, int gridWidth,
                                    const LineHalftoneParams& params) {
    LineHalftoneSizes s;
    s.blockLength = std::max(1, params.blockLength);
    // A larger control value shortens the segments. With block length 10 and control value 10 the
    // result is -1, which lengthens each segment by 1.
    s.offset = params.offset - s.blockLength - 1;
    // A source of 800 x 600 on a grid 400 wide gives 300, so blocks of 10 make 30 blocks and a
    // height of 300.
    const int high = sourceWidth > 0 ? Round(double(gridWidth) * sourceHeight / sourceWidth) : 0;
    // At least one block, also for pictures far wider than high.
    s.blocks = std::max(1, high / s.blockLength);
    s.width = std::max(1, gridWidth);
    s.height = s.blockLength * s.blocks;
    return s;
}

Bitmap32 halftoneSegments(const Bitmap32& grey, int blockLength, int offset) {
    const int w = grey.width(), h = grey.height(), bl = std::max(1, blockLength);
    Bitmap32 out(w, h, Pixel32(0xFF000000u));
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* src = grey.scanLine(y);
        std::uint32_t* dst = out.scanLine(y);
        // When w is a multiple of bl, the last block starts at w and sums to 0, yet a strongly
        // negative offset can still make its segment reach back into the row.
        for (int x0 = 0; x0 <= w; x0 += bl) {
            long sum = 0;
            for (int x = x0; x <= x0 + bl && x < w; ++x)
                sum += Pixel32(src[x]).red();
            // With bl 10, offset -1 and eleven pixels of value 116, the sum is 1276, so k is 5 + 1
            // = 6 and t is 2. Pixels x0 + 2 to x0 + 8 turn white, since both ends are included.
            const int k = Round(sum / 255.0) - offset;
            if (k <= 0) continue;
            const int t = Round((bl - k) / 2.0);
            const int from = std::max(0, x0 + t), to = std::min(w - 1, x0 + t + k);
            for (int x = from; x <= to; ++x)
                SetPixelRGB(&dst[x], kWhite);
        }
    }
    return out;
}

// Uses the same arithmetic as halftoneSegments, with the position c from the bottom in place of x.
// A change to the rounding or limits belongs in both, or angle 0 no longer matches the turned
// drawing.
Bitmap32 halftoneColumns(const Bitmap32& grey, int blockLength, int offset) {
    const int w = grey.width(), h = grey.height(), bl = std::max(1, blockLength);
    Bitmap32 out(w, h, Pixel32(0xFF000000u));
    if (out.isEmpty()) return out;
    const raster::PixelRows rows(out);
    // Position c along a column, from the bottom, is row h - 1 - c; each block's sums are taken a
    // row at a time for every column together.
    std::vector<long> sums(static_cast<std::size_t>(w));
    for (int x0 = 0; x0 <= h; x0 += bl) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int c = x0; c <= x0 + bl && c < h; ++c) {
            const std::uint32_t* src = grey.scanLine(h - 1 - c);
            for (int x = 0; x < w; ++x)
                sums[std::size_t(x)] += Pixel32(src[x]).red();
        }
        for (int x = 0; x < w; ++x) {
            const int k = Round(sums[std::size_t(x)] / 255.0) - offset;
            if (k <= 0) continue;
            const int t = Round((bl - k) / 2.0);
            const int from = std::max(0, x0 + t), to = std::min(h - 1, x0 + t + k);
            for (int c = from; c <= to; ++c)
                SetPixelRGB(rows.row(h - 1 - c) + x, kWhite);
        }
    }
    return out;
}

// The kept pictures are local here, so nothing is carried over to the next call.
Bitmap32 createLineHalftone(const Bitmap32& source, int gridWidth, const LineHalftoneParams& params) {
    KeptPicture grey, colours;
    return createLineHalftone(source, gridWidth, params, grey, colours);
}

Bitmap32 createLineHalftone(const Bitmap32& source, int gridWidth, const LineHalftoneParams& params,
                            KeptPicture& keptGrey, KeptPicture& keptColours) {
    if (source.isEmpty()) return {};
    const LineHalftoneSizes s = lineHalftoneSizes(source.width(), source.height(), gridWidth, params);
    Bitmap32 grey = keptGrey.get(source, s.width, s.height, EffectsState::HalftoneGrey, [&] {
        Bitmap32 g = source;
        GrayBitmap32(g);
        ResampleBitmap32(g, s.width, s.height, 3);
        return g;
    });
    // Turned so that the rows run along the lines, and back; a straight angle gives vertical
    // lines, drawn along the columns without turning.
    Bitmap32 lines;
    if (params.angle != 0) {
        RotateBitmap32(grey, float(params.angle), true);
        lines = halftoneSegments(grey, s.blockLength, s.offset);
        RotateBitmap32(lines, float(-params.angle), false);
    } else {
        lines = halftoneColumns(grey, s.blockLength, s.offset);
    }
    // The colouring loop below indexes both pictures by this size, so the lines and the colours
    // must both be brought to it.
    const int outW = std::max(1, s.width - 2), outH = std::max(1, s.height - 2);
    CropCentre32(lines, outW, outH);
    if (!params.wireFrameOnly) {
        const Bitmap32 colours = keptColours.get(source, outW, outH, 0, [&] {
            Bitmap32 c = source;
            ResampleBitmap32(c, outW, outH, 1);
            return c;
        });
        // Only pixels whose red is exactly 0 take the source's colour; the white segments stay.
        for (int y = 0; y < outH; ++y) {
            std::uint32_t* dst = lines.scanLine(y);
            const std::uint32_t* src = colours.scanLine(y);
            for (int x = 0; x < outW; ++x)
                if (Pixel32(dst[x]).red() == 0) dst[x] = src[x];
        }
    }
    return lines;
}

} // namespace tv
