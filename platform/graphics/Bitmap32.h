#pragma once
#include "platform/graphics/canvas/CanvasState.h"
#include "platform/graphics/Color.h"

#include <QImage>
#include <opencv2/core.hpp>

namespace tv {

class Canvas;

// A 32-bit bitmap: a QImage in Format_ARGB32 (never premultiplied) with a zero-copy cv::Mat
// view (CV_8UC4, blue, green, red, alpha). Pen, brush and font persist on the bitmap between
// canvas calls, as the algorithms expect.
class Bitmap32 {
public:
    Bitmap32() = default;
    Bitmap32(int width, int height, Pixel32 fill = Pixel32(0xFFFFFFFFu));
    // Takes a copy of any QImage, converted to Format_ARGB32.
    static Bitmap32 fromImage(const QImage& image);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool isEmpty() const { return image_.isNull() || width() == 0 || height() == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }

    // New size; the content becomes white (0 x 0 empties the bitmap).
    void setSize(int width, int height, Pixel32 fill = Pixel32(0xFFFFFFFFu));
    void fill(Pixel32 pixel);

    Pixel32 pixel(int x, int y) const { return Pixel32(scanLine(y)[x]); }
    void setPixel(int x, int y, Pixel32 p) { scanLine(y)[x] = p.value; }
    std::uint32_t* scanLine(int y) { return reinterpret_cast<std::uint32_t*>(image_.scanLine(y)); }
    const std::uint32_t* scanLine(int y) const {
        return reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y));
    }

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    // A view on the same pixels; valid until the bitmap is resized or reassigned. Copies of a
    // bitmap share pixels until one of them is written through its own calls, so do not keep a
    // view across a copy and write through it: the copy would change too.
    cv::Mat mat();
    cv::Mat mat() const; // callers must not write through it

    // The picture as 24-bit data (alpha dropped to 255), as every copy to a view or file is. An
    // opaque bitmap's result shares its pixels: a later change to either side copies them first.
    QImage to24() const;
    // The same for a bitmap whose maker drew every pixel opaque: the pixels are shared without
    // reading them first (a debug build checks them).
    QImage opaqueTo24() const;
    // Copies pixels from another bitmap, taking its size.
    void assign(const Bitmap32& other) { *this = other; }

    CanvasState& canvasState() { return state_; }
    const CanvasState& canvasState() const { return state_; }
    Canvas canvas();

private:
    QImage image_;
    CanvasState state_;
};

} // namespace tv
