/*
 * Resizes, crops, fits, rotates and trims bitmaps in place. CopyPart underlies both cropping and
 * trimming, and ResampleBitmap32 does the scaling for fitting and rotation. The QImage variants
 * convert to 32 bits, call their counterpart and convert back, so they return 24-bit pictures.
 */
#include "engine/pictures/BitmapTransforms.h"

#include "core/Numbers.h"
#include "engine/pictures/BitmapCopies.h"
#include "platform/graphics/resample/Resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>

namespace tv {

namespace {

// Numbers outside 0 to 5 fall back to Linear, so a bad setting is never cast to an undefined mode.
ResampleMode modeOf(int mode) {
    return mode >= 0 && mode <= 5 ? ResampleMode(mode) : ResampleMode::Linear;
}

} // namespace

// A size of zero or less empties the bitmap, and an empty bitmap just takes the new size, so
// resample() is reached only with pixels and a positive target.
void ResampleBitmap32(Bitmap32& bitmap, int width, int height, int mode) {
    if (width <= 0 || height <= 0) {
        bitmap.setSize(0, 0);
        return;
    }
    if (bitmap.isEmpty()) {
        bitmap.setSize(width, height);
        return;
    }
    resample(bitmap, width, height, modeOf(mode));
}

void ResampleBitmap(QImage& bitmap, int width, int height, int mode) {
    Bitmap32 b = Bitmap32From24(bitmap);
    ResampleBitmap32(b, width, height, mode);
    bitmap = b.to24();
}

// The part may start at negative coordinates or run past the source. For x = -10 and w = 50 on a
// source 30 wide, columns 10 to 39 are copied and the rest stay white. The result is a new bitmap,
// so callers can assign it over the source.
Bitmap32 CopyPart(const Bitmap32& src, int x, int y, int w, int h) {
    Bitmap32 out;
    if (w <= 0 || h <= 0) return out;
    QRect want(x, y, w, h);
    QRect have = want.intersected(QRect(0, 0, src.width(), src.height()));
    // White where the part reaches past the source; a part inside it is written whole below.
    if (have == want)
        out.image() = QImage(w, h, QImage::Format_ARGB32);
    else
        out.setSize(w, h);
    if (have.isEmpty() || out.isEmpty()) return out;
    cv::Mat from = src.mat()(cv::Rect(have.x(), have.y(), have.width(), have.height()));
    cv::Mat to = out.mat()(cv::Rect(have.x() - x, have.y() - y, have.width(), have.height()));
    // The two regions match in size and type, so copyTo writes into out's own pixels instead of
    // allocating.
    from.copyTo(to);
    return out;
}

// A target larger than the bitmap gives a negative offset, and CopyPart then pads with white: 100
// wide cropped to 140 starts at -20.
void CropCentre32(Bitmap32& bitmap, int a, int b) {
    int left = Round((bitmap.width() - a) / 2.0);
    int top = Round((bitmap.height() - b) / 2.0);
    bitmap = CopyPart(bitmap, left, top, a, b);
}

void CropCentre(QImage& bitmap, int a, int b) {
    Bitmap32 bmp = Bitmap32From24(bitmap);
    CropCentre32(bmp, a, b);
    bitmap = bmp.to24();
}

// Brings the bitmap to the reference's size. An aspect within 2% is simply stretched; otherwise
// the picture is scaled to touch two sides and centred on white. An 800 x 400 picture in 400 x 300
// becomes 400 x 200 with 50 white rows above and below.
void FitKeepAspect(Bitmap32& bitmap, const Bitmap32& reference) {
    if (bitmap.isEmpty() || reference.isEmpty()) return;
    const int rw = reference.width();
    const int rh = reference.height();
    const float b = float(bitmap.width()) / float(bitmap.height());
    const float r = float(rw) / float(rh);
    if (0.98f * r <= b && b <= 1.02f * r) {
        ResampleBitmap32(bitmap, rw, rh, 3);
        return;
    }
    int w, h;
    if (b > r) {
        w = rw;
        h = Round(rw / b);
    } else {
        h = rh;
        w = Round(rh * b);
    }
    // Very thin pictures can round to 0: 2000 x 1 in a width of 400 gives a height of 0.2, raised
    // here to 1.
    w = std::clamp(w, 1, rw);
    h = std::clamp(h, 1, rh);
    Bitmap32 copy = bitmap;
    ResampleBitmap32(copy, w, h, 0);
    bitmap.setSize(rw, rh, Pixel32(0xFFFFFFFFu));
    // (rw - w) div 2 .. (rw + w) div 2 is exactly w wide, so the copy is drawn unstretched.
    cv::Mat to = bitmap.mat()(cv::Rect((rw - w) / 2, (rh - h) / 2, w, h));
    copy.mat().copyTo(to);
}

// Turns the picture about its centre, filling uncovered ground with white. Without fit the size
// stays W x H and corners may be cut off. With fit the turned picture is shrunk to fit, then the
// whole board is enlarged by the inverse: 400 x 300 at 90 degrees uses a scale of 0.75 and ends as
// 533 x 400.
void RotateBitmap32(Bitmap32& bitmap, float angle, bool fit) {
    if (bitmap.isEmpty()) return;
    const int W = bitmap.width();
    const int H = bitmap.height();
    // The frame is made transparent so that the rotated edges blend into the white ground.
    Bitmap32 s = bitmap;
    for (int x = 0; x < W; ++x) {
        s.scanLine(0)[x] &= 0x00FFFFFFu;
        s.scanLine(H - 1)[x] &= 0x00FFFFFFu;
    }
    for (int y = 0; y < H; ++y) {
        s.scanLine(y)[0] &= 0x00FFFFFFu;
        s.scanLine(y)[W - 1] &= 0x00FFFFFFu;
    }
    // Drawn onto white with its alpha, before the warp, so the warp works on opaque colours.
    cv::Mat bgr(H, W, CV_8UC3);
    for (int y = 0; y < H; ++y) {
        const std::uint32_t* src = s.scanLine(y);
        cv::Vec3b* dst = bgr.ptr<cv::Vec3b>(y);
        for (int x = 0; x < W; ++x) {
            Pixel32 p(src[x]);
            int a = p.alpha();
            // Blends over white; the 127 rounds to nearest. Alpha 0 gives 255 and alpha 255
            // returns c unchanged.
            auto over = [a](int c) { return uchar((c * a + 255 * (255 - a) + 127) / 255); };
            dst[x] = cv::Vec3b(over(p.blue()), over(p.green()), over(p.red()));
        }
    }
    const float rad = angle * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad);
    const float n = std::sin(rad);
    float scale = 1.0f;
    if (fit) {
        // The rotated extent of the whole picture; the scale fits it into W x H.
        const float bw = std::fabs(W * c) + std::fabs(H * n);
        const float bh = std::fabs(W * n) + std::fabs(H * c);
        scale = std::min(W / bw, H / bh);
    }
    // Pixel centres run from 0 to W - 1, so the turning point is half of that and not W / 2.
    const float wm = float(W - 1);
    const float hm = float(H - 1);
    cv::Mat m = cv::getRotationMatrix2D(cv::Point2f(wm / 2, hm / 2), angle, scale);
    cv::Mat out;
    cv::warpAffine(bgr, out, m, cv::Size(W, H), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                   cv::Scalar(255, 255, 255));
    Bitmap32 d(W, H);
    cv::Mat dm = d.mat();
    // The conversion adds an alpha of 255, so the result is opaque.
    cv::cvtColor(out, dm, cv::COLOR_BGR2BGRA);
    if (fit && scale != 1.0f) ResampleBitmap32(d, Round(W / scale), Round(H / scale), 1);
    bitmap = d;
}

void TrimWhite(Bitmap32& bitmap) {
    const int w = bitmap.width();
    const int h = bitmap.height();
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* line = bitmap.scanLine(y);
        for (int x = 0; x < w; ++x) {
            if (SameColor(Pixel32(line[x]), kWhite)) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // No coloured pixel was found, so an all-white or empty bitmap stays as it is.
    if (maxX < 0) return;
    // The bounds are inclusive, hence the + 1: columns 10 to 19 are 10 wide.
    bitmap = CopyPart(bitmap, minX, minY, maxX - minX + 1, maxY - minY + 1);
}

// The pixel keeps its alpha byte; the pointer must be valid.
void SetPixelRGB(std::uint32_t* pixel, Color color) {
    *pixel = (*pixel & 0xFF000000u) | (toPixel(color).value & 0x00FFFFFFu);
}

// Alpha is masked out on both sides, so a transparent white pixel also matches white and TrimWhite
// removes it.
bool SameColor(Pixel32 pixel, Color color) {
    return (pixel.value & 0x00FFFFFFu) == (toPixel(color).value & 0x00FFFFFFu);
}

} // namespace tv
