#include "engine/effects/LineHalftone.h"

#include "core/Numbers.h"
#include "core/state/EffectsState.h"
#include "engine/pictures/BitmapTransforms.h"
#include "engine/pictures/PictureFilters.h"

#include <algorithm>
#include <opencv2/core.hpp>

namespace tv {

LineHalftoneSizes lineHalftoneSizes(int sourceWidth, int sourceHeight, int gridWidth,
                                    const LineHalftoneParams& params) {
    LineHalftoneSizes s;
    s.blockLength = std::max(1, params.blockLength);
    s.offset = params.offset - s.blockLength - 1;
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
        for (int x0 = 0; x0 <= w; x0 += bl) {
            long sum = 0;
            for (int x = x0; x <= x0 + bl && x < w; ++x)
                sum += Pixel32(src[x]).red();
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

namespace {

Bitmap32 quarterTurn(const Bitmap32& b, bool clockwise) {
    Bitmap32 out;
    out.image() = QImage(b.height(), b.width(), QImage::Format_ARGB32); // every pixel is written below
    if (out.isEmpty()) return {};                                       // no memory for it
    cv::Mat dst = out.mat();
    cv::rotate(b.mat(), dst, clockwise ? cv::ROTATE_90_CLOCKWISE : cv::ROTATE_90_COUNTERCLOCKWISE);
    return out;
}

} // namespace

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
    // Turned so that the rows run along the lines; a straight angle gives vertical lines.
    if (params.angle != 0)
        RotateBitmap32(grey, float(params.angle), true);
    else
        grey = quarterTurn(grey, true);
    Bitmap32 lines = halftoneSegments(grey, s.blockLength, s.offset);
    if (params.angle != 0)
        RotateBitmap32(lines, float(-params.angle), false);
    else
        lines = quarterTurn(lines, false);
    const int outW = std::max(1, s.width - 2), outH = std::max(1, s.height - 2);
    CropCentre32(lines, outW, outH);
    if (!params.wireFrameOnly) {
        const Bitmap32 colours = keptColours.get(source, outW, outH, 0, [&] {
            Bitmap32 c = source;
            ResampleBitmap32(c, outW, outH, 1);
            return c;
        });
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
