/*
 * Recolours, blurs and thresholds 32-bit pictures in place, or derives a grey mask from one as a
 * new bitmap. The grey filters reduce the picture to a single channel, work on that and spread it
 * back over the three colour bytes. OpenCV does the conversions, lookups and neighbourhood work;
 * the simple per-pixel rules are plain loops over the scan lines.
 */
#include "engine/pictures/PictureFilters.h"


#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace tv {

namespace {

// Writes one grey channel into all three colour bytes, alpha opaque.
void grayInto(const cv::Mat& gray, Bitmap32& bitmap) {
    // The size and type already match, so cvtColor writes through this header into the bitmap's
    // own pixels instead of allocating a new buffer.
    cv::Mat m = bitmap.mat();
    cv::cvtColor(gray, m, cv::COLOR_GRAY2BGRA);
}

cv::Mat grayOf(const Bitmap32& bitmap) {
    cv::Mat gray;
    cv::cvtColor(bitmap.mat(), gray, cv::COLOR_BGRA2GRAY);
    return gray;
}

// Alpha is dropped before the lookup and comes back as 255, so the table changes colours only.
void applyLut(Bitmap32& bitmap, const cv::Mat& lut) {
    cv::Mat m = bitmap.mat();
    cv::Mat bgr;
    cv::cvtColor(m, bgr, cv::COLOR_BGRA2BGR);
    cv::LUT(bgr, lut, bgr);
    cv::cvtColor(bgr, m, cv::COLOR_BGR2BGRA);
}

} // namespace

void GrayBitmap32(Bitmap32& bitmap) {
    if (bitmap.isEmpty()) return;
    grayInto(grayOf(bitmap), bitmap);
}

void ContrastBitmap32(Bitmap32& bitmap, int amount) {
    if (bitmap.isEmpty()) return;
    amount = std::clamp(amount, 0, 255);
    // The factor is 1 at amount 0 and 259 * 510 / (255 * 4) = 129.5 at 255, where 127 already
    // falls to 0 and 129 saturates to 255. The clamp above keeps the divisor at 4 or more.
    const double f = 259.0 * (amount + 255) / (255.0 * (259 - amount));
    cv::Mat lut(1, 256, CV_8U);
    for (int i = 0; i < 256; ++i)
        lut.at<uchar>(i) = cv::saturate_cast<uchar>(std::nearbyint(f * (i - 128) + 128));
    applyLut(bitmap, lut);
}

void BlurBitmap32(Bitmap32& bitmap, double radius) {
    // Written as a negation so that a NaN radius is turned away too.
    if (bitmap.isEmpty() || !(radius > 0)) return;
    radius = std::min(radius, 1000.0);
    // Each channel is blurred on its own, so the colour bytes are those of a blur without alpha;
    // the result is opaque.
    cv::Mat m = bitmap.mat();
    cv::GaussianBlur(m, m, cv::Size(0, 0), radius, radius, cv::BORDER_REPLICATE);
    const int w = bitmap.width(), h = bitmap.height();
    for (int y = 0; y < h; ++y) {
        std::uint32_t* line = bitmap.scanLine(y);
        for (int x = 0; x < w; ++x)
            line[x] |= 0xFF000000u;
    }
}

void ThresholdMask(Bitmap32& bitmap) {
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint32_t* line = bitmap.scanLine(y);
        for (int x = 0; x < bitmap.width(); ++x)
            line[x] = (line[x] & 0xFFu) < 231 ? 0xFF000000u : 0xFFFFFFFFu;
    }
}

void BlackWhite(Bitmap32& bitmap, int threshold) {
    if (bitmap.isEmpty()) return;
    cv::Mat gray = grayOf(bitmap);
    // THRESH_BINARY whitens only values strictly above its limit, hence the - 1: with threshold
    // 128, grey 127 turns black and 128 white.
    cv::threshold(gray, gray, threshold - 1, 255, cv::THRESH_BINARY);
    grayInto(gray, bitmap);
}

void NegateBitmap32(Bitmap32& bitmap) {
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint32_t* line = bitmap.scanLine(y);
        // The XOR turns each colour byte v into 255 - v, for example 0x10 into 0xEF.
        for (int x = 0; x < bitmap.width(); ++x)
            line[x] = (line[x] ^ 0x00FFFFFFu) | 0xFF000000u;
    }
}

Bitmap32 EdgePicture(const Bitmap32& source) {
    Bitmap32 out;
    if (source.isEmpty()) return out;
    out.setSize(source.width(), source.height());
    cv::Mat gray = grayOf(source);
    cv::Mat bw;
    // White where a pixel is brighter than its neighbourhood's mean less 4.
    cv::adaptiveThreshold(gray, bw, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY, 9, 4);
    bw.setTo(240, bw == 0);
    grayInto(bw, out);
    return out;
}

Bitmap32 AlphaMask(const QImage& picture) {
    Bitmap32 out;
    if (picture.isNull() || !picture.hasAlphaChannel()) return out;
    QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    out.setSize(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::uint32_t* dst = out.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            std::uint32_t a = std::uint32_t(qAlpha(src[x]));
            dst[x] = 0xFF000000u | (a << 16) | (a << 8) | a;
        }
    }
    return out;
}

} // namespace tv
