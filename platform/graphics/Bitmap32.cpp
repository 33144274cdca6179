#include "platform/graphics/Bitmap32.h"

#include "platform/graphics/canvas/Canvas.h"

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#define TV_X86_VECTORS 1
#include <immintrin.h>
#endif

namespace tv {

Bitmap32::Bitmap32(int width, int height, Pixel32 fill) {
    setSize(width, height, fill);
}

Bitmap32 Bitmap32::fromImage(const QImage& image) {
    Bitmap32 b;
    if (!image.isNull()) b.image_ = image.convertToFormat(QImage::Format_ARGB32);
    return b;
}

void Bitmap32::setSize(int width, int height, Pixel32 fill) {
    if (width <= 0 || height <= 0) {
        image_ = QImage();
        return;
    }
    if (image_.width() != width || image_.height() != height || image_.format() != QImage::Format_ARGB32)
        image_ = QImage(width, height, QImage::Format_ARGB32);
    this->fill(fill);
}

void Bitmap32::fill(Pixel32 pixel) {
    if (image_.isNull()) return;
    // Pixels shared with another copy (a view's picture) are not copied only to be overwritten.
    if (!image_.isDetached()) image_ = QImage(image_.size(), image_.format());
    // A whole board is tens of megabytes, more than one core fills at memory speed: in stripes
    // side by side.
    constexpr qsizetype kStripeBytes = qsizetype(1) << 20;
    const qsizetype bytes = image_.sizeInBytes();
    if (bytes < 4 * kStripeBytes || image_.format() != QImage::Format_ARGB32) {
        image_.fill(pixel.value);
        return;
    }
    auto* const first = reinterpret_cast<std::uint32_t*>(image_.bits());
    const qsizetype count = bytes / qsizetype(sizeof(std::uint32_t));
    const qsizetype stripe = kStripeBytes / qsizetype(sizeof(std::uint32_t));
    cv::parallel_for_(cv::Range(0, int((count + stripe - 1) / stripe)), [&](const cv::Range& r) {
        std::uint32_t* from = first + qsizetype(r.start) * stripe;
        std::uint32_t* const to = first + std::min(count, qsizetype(r.end) * stripe);
#ifdef TV_X86_VECTORS
        // Stored past the caches: a picture this large leaves them before it is read, and a plain
        // store would first read every line it fills.
        for (; from < to && reinterpret_cast<std::uintptr_t>(from) % 16 != 0; ++from)
            *from = pixel.value;
        const __m128i four = _mm_set1_epi32(int(pixel.value));
        for (; to - from >= 4; from += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(from), four);
        _mm_sfence();
#endif
        std::fill(from, to, pixel.value);
    });
}

cv::Mat Bitmap32::mat() {
    if (isEmpty()) return {};
    // bits() first: a picture that shares its pixels is copied there, and the copy's rows may be
    // spaced differently (a view into a wider picture).
    uchar* bits = image_.bits();
    return cv::Mat(height(), width(), CV_8UC4, bits, std::size_t(image_.bytesPerLine()));
}

cv::Mat Bitmap32::mat() const {
    if (isEmpty()) return {};
    return cv::Mat(height(), width(), CV_8UC4, const_cast<uchar*>(image_.constBits()),
                   std::size_t(image_.bytesPerLine()));
}

namespace {

bool opaque(const QImage& image) {
    const int w = image.width();
    std::atomic<bool> all{true};
    // A whole-size picture is tens of megabytes: its rows are read side by side, a megapixel or
    // so a stripe. A smaller one is read at once, without waking the worker threads.
    const double stripes = std::max(1.0, double(w) * image.height() / (1 << 20));
    cv::parallel_for_(cv::Range(0, image.height()), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end && all.load(std::memory_order_relaxed); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            std::uint32_t alpha = 0xFF000000u;
            for (int x = 0; x < w; ++x)
                alpha &= row[x];
            if (alpha != 0xFF000000u) all.store(false, std::memory_order_relaxed);
        }
    }, stripes);
    return all.load();
}

// The bytes of an opaque picture are already those of the 24-bit one. The result holds a
// reference to them; being made from read-only data, it copies them before it is written to itself.
QImage sharedAs24(const QImage& image) {
    auto* keep = new QImage(image);
    return QImage(
        keep->constBits(), keep->width(), keep->height(), keep->bytesPerLine(), QImage::Format_RGB32,
        [](void* kept) { delete static_cast<QImage*>(kept); }, keep);
}

} // namespace

QImage Bitmap32::to24() const {
    if (isEmpty()) return {};
    if (!opaque(image_)) return image_.convertToFormat(QImage::Format_RGB32);
    return sharedAs24(image_);
}

QImage Bitmap32::opaqueTo24() const {
    if (isEmpty()) return {};
    Q_ASSERT(opaque(image_));
    return sharedAs24(image_);
}

} // namespace tv
