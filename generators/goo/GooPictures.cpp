/*
 * Makes the bitmaps the goo tool works on and shows: a distortion grid, a resampled working
 * picture and a preview of the brush. The size and memory functions hold no pixels, so a caller
 * can refuse a picture before any of its buffers are allocated. MakeGooPicture then resamples the
 * source and passes the result through ClearBorderAlpha. The preview evaluates the brush weight
 * and kernel directly at each grid point and needs no built brush maps.
 */
#include "generators/goo/GooPictures.h"

#include "core/Numbers.h"
#include "generators/goo/GooKernels.h"
#include "platform/graphics/canvas/AntialiasedLine.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/resample/Resampler.h"

#include <algorithm>
#include <cmath>

namespace tv {

Bitmap32 CreateGooGrid(int side) {
    Bitmap32 grid(side, side, Pixel32(0xFFFFFFFFu));
    const Color grey = Color::fromRgb(0x7F, 0x7F, 0x7F);
    for (int i = 0; i < 20; ++i) {
        // The position stays fractional: side 510 puts lines at 0, 25.5, 51 and so on. Since i
        // stops at 19, the last line is at 484.5 and none closes the far edge.
        const double at = i * double(side) / 20.0;
        drawAntialiasedLine(grid, QPointF(0, at), QPointF(side - 1, at), grey);
        drawAntialiasedLine(grid, QPointF(at, 0), QPointF(at, side - 1), grey);
    }
    return grid;
}

QSize GooPictureSize(const Bitmap32& source, int width, int height) {
    // One missing dimension discards the other as well, so 0 x 600 gives the source's size, not a
    // mix of the two.
    if (width <= 0 || height <= 0) return {source.width(), source.height()};
    return {width, height};
}

std::uint64_t GooPictureBytes(QSize size) {
    constexpr std::uint64_t kBytesPerPixel = 4 + 4 + 8 + 8 + 4 + 4;
    // Negative sides become 0 before the cast, which would otherwise turn them into huge unsigned
    // values. The product needs 64 bits: 1000 x 1000 takes 32,000,000 bytes, but 32767 x 32767
    // takes about 34 billion.
    return std::uint64_t(std::max(0, size.width())) * std::uint64_t(std::max(0, size.height())) * kBytesPerPixel;
}

bool GooPictureFits(QSize size, std::uint64_t availableBytes, QString* message) {
    // The map addresses pixels in 16.16 fixed point, so a side stays below 32768.
    constexpr int kLargestSide = 32767;
    const std::uint64_t need = GooPictureBytes(size);
    const bool tooLarge = size.width() > kLargestSide || size.height() > kLargestSide;
    // An unknown amount of memory (0) switches off only this test; the side limit still applies.
    const bool tooMuch = availableBytes > 0 && need > availableBytes;
    if (!tooLarge && !tooMuch) return true;
    // A picture that fails both tests gets the memory message. The shifts by 20 round both amounts
    // down to whole MB.
    if (message && tooMuch)
        *message = QStringLiteral("Not enough memory for the goo picture of %1 x %2 pixels: it needs about "
                                  "%3 MB and %4 MB are available. Choose a smaller paper size.")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(need >> 20)
                       .arg(availableBytes >> 20);
    else if (message)
        *message = QStringLiteral("The goo picture of %1 x %2 pixels is too large: a side can have at most "
                                  "%3 pixels. Choose a smaller paper size.")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(kLargestSide);
    return false;
}

Bitmap32 MakeGooPicture(const Bitmap32& source, QSize size) {
    if (source.isEmpty() || size.isEmpty()) return {};
    Bitmap32 out = resampled(source, size.width(), size.height(), ResampleMode::Linear);
    // Cleared after resampling, so that the ring is exactly one pixel wide at the working size;
    // done on the source, it would be scaled and blended with its neighbours.
    ClearBorderAlpha(out);
    return out;
}

void ClearBorderAlpha(Bitmap32& bitmap) {
    const int w = bitmap.width(), h = bitmap.height();
    if (w == 0 || h == 0) return;
    auto clear = [&bitmap](int x, int y) {
        // Only the alpha byte goes and the colour stays: 0xFF204060 becomes 0x00204060. Corners
        // are visited twice without effect.
        bitmap.setPixel(x, y, Pixel32(bitmap.pixel(x, y).value & 0x00FFFFFFu));
    };
    for (int x = 0; x < w; ++x) {
        clear(x, 0);
        clear(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        clear(0, y);
        clear(w - 1, y);
    }
}

namespace {
// The kernel's image of (u, v), as the brush maps use it.
void kernelImage(GooMode mode, int direction, double p, double u, double v, double& u2, double& v2) {
    // Warp follows the mouse drag and has no kernel displacement to show, so the point maps to
    // itself and the brush appears through its brightness.
    if (mode == GooMode::Warp) {
        u2 = u, v2 = v;
        return;
    }
    const Polar q = ApplyGooKernel(mode, direction, p, {std::sqrt(u * u + v * v), std::atan2(v, u)});
    u2 = q.r * std::cos(q.theta);
    v2 = q.r * std::sin(q.theta);
}
Color greyOf(double w) {
    // Maps weight 0 to 15, 0.5 to 195 and 1 to 255, so lines stay faintly visible outside the
    // brush. The weight must lie in 0..1 for the grey to fit a byte.
    const int g = Round((1.0 - (1.0 - w) * (1.0 - w)) * 240.0) + 15;
    return Color::fromRgb(g, g, g);
}
} // namespace

void DrawGooBrushPreview(Bitmap32& buffer, const GooBrushSettings& brush, GooMode mode, int direction,
                         double p) {
    if (buffer.isEmpty()) return;
    buffer.fill(Pixel32(0xFF000000u));
    const int W = buffer.width() - 1, H = buffer.height() - 1;
    // W and H are last pixel indices, so a buffer with a side under 9 pixels stays plain black,
    // without a frame.
    if (W < 8 || H < 8) return;
    double u2 = 0, v2 = 0;
    for (int i = 0; i <= H / 8; ++i) {
        QPointF last(0, 8 * i);
        for (int j = 0; j <= W; ++j) {
            const double u = j * 2.0 / W - 1.0, v = i * 2.0 / (H / 8.0) - 1.0;
            const double w = GooBrushWeight(brush, u, v);
            kernelImage(mode, direction, p, u, v, u2, v2);
            // The point moves opposite to its kernel image, scaled by the weight. With W = 80, j =
            // 60 and u2 = 0.75, the image lies at 70, so weight 1 draws the point at 50 and weight
            // 0.5 at 55.
            const QPointF point(j - ((u2 + 1) * W * 0.5 - j) * w,
                                8 * (i - ((v2 + 1) * (H / 8) * 0.5 - i) * w));
            drawAntialiasedLine(buffer, last, point, greyOf(w));
            last = point;
        }
    }
    // The same construction with the axes exchanged: i now counts columns 8 pixels apart and j
    // runs down each one.
    for (int i = 0; i <= W / 8; ++i) {
        QPointF last(8 * i, 0);
        for (int j = 0; j <= H; ++j) {
            const double u = i * 2.0 / (W / 8.0) - 1.0, v = j * 2.0 / H - 1.0;
            const double w = GooBrushWeight(brush, u, v);
            kernelImage(mode, direction, p, u, v, u2, v2);
            const QPointF point(8 * (i - ((u2 + 1) * (W / 8) * 0.5 - i) * w),
                                j - ((v2 + 1) * H * 0.5 - j) * w);
            drawAntialiasedLine(buffer, last, point, greyOf(w));
            last = point;
        }
    }
    Canvas c = buffer.canvas();
    c.setBrush(kWhite);
    c.frameRect(QRect(0, 0, buffer.width(), buffer.height()));
}

} // namespace tv
