/*
 * Builds premultiplied layers from pictures, turns them, puts a shadow under them and blends them
 * into a board. Each step that grows a layer also moves its origin, so that the picture stays in
 * place on the board. Turn a layer before giving it a shadow, or the shadow's offset turns with
 * it. The board is written only by mergeLayer; the other steps work on the layer's own pixels.
 */
#include "platform/graphics/LayerCompositor.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace tv {

namespace {

// a * b / 255 rounded to the nearest for values 0 to 255: 3 and 128 give (384 + 127) / 255 = 2.
inline std::uint8_t mul255(int a, int b) {
    return std::uint8_t((a * b + 127) / 255);
}

} // namespace

Layer makeLayer(const Bitmap32& picture, int x, int y, const Bitmap32* alpha) {
    Layer layer;
    layer.x = x;
    layer.y = y;
    const int w = picture.width(), h = picture.height();
    layer.pixels.create(h, w, CV_8UC4);
    // An alpha picture of another size is ignored, and the layer is then opaque.
    const bool useAlpha = alpha && alpha->width() == w && alpha->height() == h;
    for (int row = 0; row < h; ++row) {
        const std::uint32_t* src = picture.scanLine(row);
        const std::uint32_t* mask = useAlpha ? alpha->scanLine(row) : nullptr;
        auto* dst = layer.pixels.ptr<std::uint8_t>(row);
        for (int col = 0; col < w; ++col) {
            const Pixel32 p(src[col]);
            int a = 255;
            if (mask) {
                const Pixel32 m(mask[col]);
                // The mean of the three channels, rounded to the nearest by the + 1: a sum of 2
                // gives 1, a sum of 1 gives 0.
                a = (m.red() + m.green() + m.blue() + 1) / 3;
            }
            dst[4 * col + 0] = mul255(p.blue(), a);
            dst[4 * col + 1] = mul255(p.green(), a);
            dst[4 * col + 2] = mul255(p.red(), a);
            dst[4 * col + 3] = std::uint8_t(a);
        }
    }
    return layer;
}

void rotateLayer(Layer& layer, double degrees) {
    if (layer.pixels.empty() || degrees == 0.0) return;
    const double w = layer.width(), h = layer.height();
    const double rad = degrees * M_PI / 180.0;
    const double c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
    // The small subtraction absorbs rounding errors of the cosine: 100 x 50 turned by 90 degrees
    // comes out a hair over 50 wide and would otherwise become 51.
    const int bw = std::max(1, int(std::ceil(w * c + h * s - 1e-9)));
    const int bh = std::max(1, int(std::ceil(w * s + h * c - 1e-9)));
    cv::Mat m = cv::getRotationMatrix2D(cv::Point2f(float(w / 2.0), float(h / 2.0)), degrees, 1.0);
    // The matrix turns about the centre of the old picture; this moves that centre to the middle
    // of the grown one.
    m.at<double>(0, 2) += (bw - w) / 2.0;
    m.at<double>(1, 2) += (bh - h) / 2.0;
    cv::Mat turned;
    cv::warpAffine(layer.pixels, turned, m, cv::Size(bw, bh), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                   cv::Scalar(0, 0, 0, 0));
    // Keep the centre where it was: the origin moves by half the growth.
    layer.x -= (bw - layer.width()) / 2;
    layer.y -= (bh - layer.height()) / 2;
    // Replaced last, because the origin above is worked out from the old width and height.
    layer.pixels = turned;
}

void addSoftShadow(Layer& layer, double radius, int offsetX, int offsetY, int alphaThreshold) {
    if (layer.pixels.empty()) return;
    const int spread = radius > 0 ? int(std::ceil(radius)) : 0;
    const int w = layer.width(), h = layer.height();
    // The box around both picture and shadow, relative to the old origin. A width of 100 with
    // offsetX 4 and radius 6 gives left -2 and right 110, so 112 columns.
    const int left = std::min(0, offsetX - spread), top = std::min(0, offsetY - spread);
    const int right = std::max(w, w + offsetX + spread), bottom = std::max(h, h + offsetY + spread);
    const int nw = right - left, nh = bottom - top;

    cv::Mat shadow = cv::Mat::zeros(nh, nw, CV_8UC1);
    for (int row = 0; row < h; ++row) {
        const auto* src = layer.pixels.ptr<std::uint8_t>(row);
        auto* dst = shadow.ptr<std::uint8_t>(row + offsetY - top);
        for (int col = 0; col < w; ++col)
            if (src[4 * col + 3] >= alphaThreshold) dst[col + offsetX - left] = 255;
    }
    // The kernel reaches exactly spread pixels to each side, which is the margin the box allows
    // for.
    if (spread > 0)
        cv::GaussianBlur(shadow, shadow, cv::Size(2 * spread + 1, 2 * spread + 1), radius / 2.0, radius / 2.0,
                         cv::BORDER_CONSTANT);

    // The picture over its shadow; the shadow is black, so only the alpha gains.
    cv::Mat out = cv::Mat::zeros(nh, nw, CV_8UC4);
    for (int row = 0; row < nh; ++row) {
        const auto* sh = shadow.ptr<std::uint8_t>(row);
        auto* dst = out.ptr<std::uint8_t>(row);
        for (int col = 0; col < nw; ++col)
            dst[4 * col + 3] = sh[col];
    }
    for (int row = 0; row < h; ++row) {
        const auto* src = layer.pixels.ptr<std::uint8_t>(row);
        // left and top are zero or negative, so subtracting them finds the picture's place in the
        // grown layer.
        auto* dst = out.ptr<std::uint8_t>(row - top) + 4 * (-left);
        for (int col = 0; col < w; ++col) {
            const int a = src[4 * col + 3];
            dst[4 * col + 0] = std::uint8_t(src[4 * col + 0] + mul255(dst[4 * col + 0], 255 - a));
            dst[4 * col + 1] = std::uint8_t(src[4 * col + 1] + mul255(dst[4 * col + 1], 255 - a));
            dst[4 * col + 2] = std::uint8_t(src[4 * col + 2] + mul255(dst[4 * col + 2], 255 - a));
            // Cannot pass 255, as the second term is at most 255 - a: alpha 128 over a full shadow
            // gives 128 + 127.
            dst[4 * col + 3] = std::uint8_t(a + mul255(dst[4 * col + 3], 255 - a));
        }
    }
    layer.pixels = out;
    layer.x += left;
    layer.y += top;
}

void mergeLayer(Bitmap32& board, const Layer& layer) {
    if (layer.pixels.empty() || board.isEmpty()) return;
    // The layer is clipped to the board; one wholly outside leaves an empty range and nothing is
    // drawn.
    const int x1 = std::max(0, layer.x), y1 = std::max(0, layer.y);
    const int x2 = std::min(board.width(), layer.x + layer.width());
    const int y2 = std::min(board.height(), layer.y + layer.height());
    for (int y = y1; y < y2; ++y) {
        const auto* src = layer.pixels.ptr<std::uint8_t>(y - layer.y);
        std::uint32_t* dst = board.scanLine(y);
        for (int x = x1; x < x2; ++x) {
            const std::uint8_t* s = src + 4 * (x - layer.x);
            const int a = s[3];
            if (a == 0) continue;
            const Pixel32 d(dst[x]);
            if (a == 255) {
                dst[x] = Pixel32::fromArgb(255, s[2], s[1], s[0]).value;
                continue;
            }
            const int inv = 255 - a;
            // The layer's colours already carry their alpha, so only the board's are scaled: 128
            // at alpha 128 over 200 gives 128 + 100 = 228. The limit matters because fromArgb
            // keeps eight bits, and 256 would wrap to 0.
            dst[x] = Pixel32::fromArgb(std::min(255, a + mul255(d.alpha(), inv)),
                                       std::min(255, s[2] + mul255(d.red(), inv)),
                                       std::min(255, s[1] + mul255(d.green(), inv)),
                                       std::min(255, s[0] + mul255(d.blue(), inv)))
                         .value;
        }
    }
}

} // namespace tv
