/*
 * Draws lines, boxes, ellipses, curves, text and picture parts on a bitmap, with the pen, brush,
 * font and origin held in the canvas state. Callers' coordinates have the origin taken off before
 * they reach the bitmap, while the stored pen position keeps it. Curves are flattened and passed
 * to the polyline, text is composed on a layer of its own, and a plain picture draw is a copy at
 * equal size.
 */
#include "platform/graphics/canvas/Canvas.h"

#include "platform/graphics/canvas/Raster.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tv {

namespace {

// Text is measured and drawn at 96 dots per inch, the old screen canvas resolution, so that
// point sizes give the same pixel sizes whatever screen the program runs on.
constexpr int kDotsPerMeter96 = 3780;

// At least one pixel each way, so that an empty size still gives a device to measure with. The
// pixels are not set: whoever paints on it must fill it first.
QImage textDevice(int width, int height) {
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    return image;
}

} // namespace

// Outside the bitmap the canvas reads as white, and setPixel does nothing there.
Color Canvas::pixel(int x, int y) const {
    x -= s_.originX;
    y -= s_.originY;
    if (!bmp_.contains(x, y)) return kWhite;
    return toColor(bmp_.pixel(x, y));
}

void Canvas::setPixel(int x, int y, Color c) {
    x -= s_.originX;
    y -= s_.originY;
    if (bmp_.contains(x, y)) bmp_.setPixel(x, y, toPixel(c));
}

void Canvas::lineTo(int x, int y) {
    if (s_.penStyle != PenStyle::Clear)
        raster::line(bmp_, s_.penX - s_.originX, s_.penY - s_.originY, x - s_.originX, y - s_.originY,
                     toPixel(s_.penColor), s_.penWidth);
    // The pen moves even when it is clear, so the next line starts from here.
    s_.penX = x;
    s_.penY = y;
}

void Canvas::polyline(const std::vector<QPoint>& points) {
    // As the old polyline: the pen position is neither used nor changed.
    if (s_.penStyle == PenStyle::Clear) return;
    const Pixel32 pen = toPixel(s_.penColor);
    const QPoint o(s_.originX, s_.originY);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPoint a = points[i - 1] - o, b = points[i] - o;
        raster::line(bmp_, a.x(), a.y(), b.x(), b.y(), pen, s_.penWidth);
    }
}

// The corners may come in either order; the right and bottom edges are exclusive, and a box
// without width or height draws nothing, not even its outline.
void Canvas::rectangle(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return;
    x1 -= s_.originX, x2 -= s_.originX, y1 -= s_.originY, y2 -= s_.originY;
    if (s_.brushStyle != BrushStyle::Clear) raster::fillBox(bmp_, x1, y1, x2, y2, toPixel(s_.brushColor));
    if (s_.penStyle == PenStyle::Clear) return;
    // The pen is centred on the outermost pixels; a wider pen grows outwards and inwards.
    const int w = std::max(s_.penWidth, 1);
    // With a pen of 3 and x from 10 to 20 the outer box runs from 9 to 21: the left side covers
    // 9..11 around pixel 10, the right side 18..20 around pixel 19.
    const int ox1 = x1 - (w - 1) / 2, oy1 = y1 - (w - 1) / 2;
    const int ox2 = x2 + w / 2, oy2 = y2 + w / 2;
    const Pixel32 pen = toPixel(s_.penColor);
    // Top, bottom, left, right. The outer box is x2 - x1 + w - 1 wide, so at least w, and likewise
    // in height: a strip never passes the opposite edge.
    raster::fillBox(bmp_, ox1, oy1, ox2, std::min(oy1 + w, oy2), pen);
    raster::fillBox(bmp_, ox1, std::max(oy2 - w, oy1), ox2, oy2, pen);
    raster::fillBox(bmp_, ox1, oy1, std::min(ox1 + w, ox2), oy2, pen);
    raster::fillBox(bmp_, std::max(ox2 - w, ox1), oy1, ox2, oy2, pen);
}

void Canvas::fillRect(const QRect& r) {
    if (s_.brushStyle == BrushStyle::Clear || r.width() <= 0 || r.height() <= 0) return;
    const int x = r.x() - s_.originX, y = r.y() - s_.originY;
    raster::fillBox(bmp_, x, y, x + r.width(), y + r.height(), toPixel(s_.brushColor));
}

// A frame one pixel wide just inside the rectangle, in the brush colour; the pen plays no part and
// a clear brush style does not stop it.
void Canvas::frameRect(const QRect& r) {
    if (r.width() <= 0 || r.height() <= 0) return;
    const int x1 = r.x() - s_.originX, y1 = r.y() - s_.originY, x2 = x1 + r.width(), y2 = y1 + r.height();
    const Pixel32 p = toPixel(s_.brushColor);
    raster::fillBox(bmp_, x1, y1, x2, y1 + 1, p);
    raster::fillBox(bmp_, x1, y2 - 1, x2, y2, p);
    raster::fillBox(bmp_, x1, y1, x1 + 1, y2, p);
    raster::fillBox(bmp_, x2 - 1, y1, x2, y2, p);
}

EllipseBox EllipseBoxOf(int x1, int y1, int x2, int y2, int originX, int originY) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return {x1 - originX, y1 - originY, x2 - originX, y2 - originY};
}

// Zero stands for no outline; a visible pen is at least one pixel wide.
int EllipsePenWidth(const CanvasState& s) {
    return s.penStyle != PenStyle::Clear ? std::max(s.penWidth, 1) : 0;
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
    const EllipseBox box = EllipseBoxOf(x1, y1, x2, y2, s_.originX, s_.originY);
    if (box.empty()) return;
    const bool brush = s_.brushStyle != BrushStyle::Clear;
    const int penWidth = EllipsePenWidth(s_);
    // With neither brush nor pen there is nothing to paint.
    if (!brush && penWidth == 0) return;
    raster::ellipse(bmp_, box.x1, box.y1, box.x2, box.y2, penWidth, toPixel(s_.penColor), brush,
                    toPixel(s_.brushColor));
}

// The first point starts the curve and every three more add a piece: two controls and an end,
// which also starts the next piece. Seven points make two pieces; one or two left over are
// ignored. Like polyline, it leaves the pen position alone.
void Canvas::polyBezier(const std::vector<QPoint>& points) {
    if (points.size() < 4 || s_.penStyle == PenStyle::Clear) return;
    std::vector<QPoint> flat{points[0]};
    for (std::size_t i = 0; i + 3 < points.size(); i += 3) {
        const QPointF p0 = points[i], p1 = points[i + 1], p2 = points[i + 2], p3 = points[i + 3];
        // Segments of about two pixels along the control polygon, bounded for absurd coordinates.
        const double length = std::hypot(p1.x() - p0.x(), p1.y() - p0.y()) +
                              std::hypot(p2.x() - p1.x(), p2.y() - p1.y()) +
                              std::hypot(p3.x() - p2.x(), p3.y() - p2.y());
        // A control polygon 100 pixels long gives 50 steps. The lower bound of 1 keeps the
        // division by steps valid when all four points coincide.
        const int steps = int(std::clamp(std::ceil(length / 2.0), 1.0, 4096.0));
        for (int k = 1; k <= steps; ++k) {
            const double t = double(k) / steps, u = 1.0 - t;
            const QPointF q = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
            const QPoint r(int(std::nearbyint(q.x())), int(std::nearbyint(q.y())));
            // Neighbouring steps often round to the same pixel; only changes are kept. The list
            // starts with the first point, so back() is always valid.
            if (r != flat.back()) flat.push_back(r);
        }
        if (flat.back() != points[i + 3]) flat.push_back(points[i + 3]);
    }
    polyline(flat);
}

// (x, y) is the top left corner of the text cell, not the baseline.
void Canvas::textOut(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    x -= s_.originX;
    y -= s_.originY;
    const int w = textWidth(text), h = textHeight(text);
    // The old text call paints the text cell in the brush colour unless the brush is clear.
    if (s_.brushStyle != BrushStyle::Clear) raster::fillBox(bmp_, x, y, x + w, y + h, toPixel(s_.brushColor));
    if (w <= 0 || h <= 0 || bmp_.isEmpty()) return;
    // Antialiased text is drawn on a transparent layer and laid over the bitmap, so that the
    // pixels it touches become opaque whatever alpha they had.
    QImage layer = textDevice(w, h);
    // A new QImage holds arbitrary pixels, which would otherwise show through around the letters.
    layer.fill(Qt::transparent);
    {
        // The inner block ends the painter before the layer's pixels are read.
        QPainter painter(&layer);
        painter.setFont(s_.font);
        painter.setPen(QColor(s_.fontColor.red(), s_.fontColor.green(), s_.fontColor.blue()));
        // drawText takes the baseline, so the ascent moves the text down to put the cell's top at
        // row 0.
        painter.drawText(0, QFontMetrics(s_.font, &layer).ascent(), text);
    }
    // The part of the layer that falls on the bitmap: with y = -5 and a height of 20, rows 5 to 19
    // at most. Unclipped, the row and column accesses below would leave the bitmap.
    const int ly1 = std::max(0, -y), ly2 = std::min(h, bmp_.height() - y);
    const int lx1 = std::max(0, -x), lx2 = std::min(w, bmp_.width() - x);
    for (int ly = ly1; ly < ly2; ++ly) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(layer.constScanLine(ly));
        std::uint32_t* dst = bmp_.scanLine(y + ly);
        for (int lx = lx1; lx < lx2; ++lx) {
            const std::uint32_t s = src[lx];
            const int a = int(s >> 24);
            // Pixels the text does not touch keep their colour and alpha.
            if (a == 0) continue;
            const Pixel32 d(dst[x + lx]);
            // The layer's colours are already multiplied by alpha, so only the pixel beneath is
            // scaled. White text at alpha 128 over 100 gives 128 + (100 * 127 + 127) / 255 = 178;
            // adding 127 rounds to nearest.
            auto mix = [&](int premul, int under) {
                return std::min(255, premul + (under * (255 - a) + 127) / 255);
            };
            dst[x + lx] = Pixel32::fromRgb(mix(int((s >> 16) & 255), d.red()),
                                           mix(int((s >> 8) & 255), d.green()), mix(int(s & 255), d.blue()))
                              .value;
        }
    }
}

// The one-pixel device only supplies the resolution, the same as that of the layer textOut draws
// on, so measured and drawn sizes agree.
int Canvas::textWidth(const QString& text) const {
    const QImage device = textDevice(1, 1);
    return QFontMetrics(s_.font, &device).horizontalAdvance(text);
}

// The font's line height, the same for any text.
int Canvas::textHeight(const QString& text) const {
    const QImage device = textDevice(1, 1);
    return QFontMetrics(s_.font, &device).height();
}

// Copies a part of src into boardRect, scaled by nearest pixel when the sizes differ. The origin
// applies to the target only; srcRect is in the source's own pixels.
void Canvas::copyRect(const QRect& boardRect, const Bitmap32& src, const QRect& srcRect) {
    const QRect dstRect = boardRect.translated(-s_.originX, -s_.originY);
    const int dw = dstRect.width(), dh = dstRect.height(), sw = srcRect.width(), sh = srcRect.height();
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || src.isEmpty() || bmp_.isEmpty()) return;
    // Copying within one bitmap reads from a shared copy of the old pixels (the first write
    // detaches the target), so overlapping rectangles stay intact.
    const Bitmap32 snapshot = &src == &bmp_ ? src : Bitmap32();
    const Bitmap32* from = &src == &bmp_ ? &snapshot : &src;
    const int sx0 = srcRect.x(), sy0 = srcRect.y();
    const int x1 = std::max(dstRect.x(), 0), x2 = std::min(dstRect.x() + dw, bmp_.width());
    const int y1 = std::max(dstRect.y(), 0), y2 = std::min(dstRect.y() + dh, bmp_.height());
    if (x1 >= x2 || y1 >= y2) return;
    std::vector<int> columns(std::size_t(x2 - x1));
    // Source columns are worked out once for all rows. Positions count from the unclipped target
    // edge, so cutting off a part does not shift the picture: if the target starts at -4, bitmap
    // column 0 is position 4.
    for (int x = x1; x < x2; ++x)
        columns[std::size_t(x - x1)] = sx0 + raster::nearestIndex(x - dstRect.x(), dw, sw);
    const int fromW = from->width(), fromH = from->height();
    for (int y = y1; y < y2; ++y) {
        const int sy = sy0 + raster::nearestIndex(y - dstRect.y(), dh, sh);
        // A source rectangle may reach beyond its bitmap; target rows that would read there stay
        // as they are.
        if (sy < 0 || sy >= fromH) continue;
        const std::uint32_t* s = from->scanLine(sy);
        std::uint32_t* d = bmp_.scanLine(y);
        for (int x = x1; x < x2; ++x) {
            const int sx = columns[std::size_t(x - x1)];
            if (sx >= 0 && sx < fromW) d[x] = s[sx]; // source pixels outside leave the target
        }
    }
}

void Canvas::draw(int x, int y, const Bitmap32& src) {
    if (src.isEmpty()) return;
    // Equal sizes on both sides, so nothing is scaled; parts beyond the canvas are clipped by
    // copyRect.
    copyRect(QRect(x, y, src.width(), src.height()), src, QRect(0, 0, src.width(), src.height()));
}

} // namespace tv
