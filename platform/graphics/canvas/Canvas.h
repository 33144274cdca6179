#pragma once
#include "platform/graphics/Bitmap32.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

namespace tv {

// Drawing on a Bitmap32 by the old canvas rules: lines leave out their end pixel; rectangles and
// ellipses have exclusive right and bottom edges; all drawing is aliased and writes opaque
// pixels; flood fill is 4-connected. The pen, brush and font live on the bitmap.
class Canvas {
public:
    explicit Canvas(Bitmap32& bitmap) : bmp_(bitmap), s_(bitmap.canvasState()) {}

    CanvasState& state() { return s_; }
    void setPen(Color color, int width = 1) {
        s_.penColor = color;
        s_.penWidth = width;
        s_.penStyle = PenStyle::Solid;
    }
    void setPenColor(Color color) { s_.penColor = color; }
    void setPenWidth(int width) { s_.penWidth = width; }
    void setPenStyle(PenStyle style) { s_.penStyle = style; }
    void setBrush(Color color) {
        s_.brushColor = color;
        s_.brushStyle = BrushStyle::Solid;
    }
    void setBrushStyle(BrushStyle style) { s_.brushStyle = style; }
    void setFont(const QFont& font, Color color) {
        s_.font = font;
        s_.fontColor = color;
    }

    Color pixel(int x, int y) const;      // white outside the bitmap
    void setPixel(int x, int y, Color c); // ignored outside

    void moveTo(int x, int y) { s_.penX = x, s_.penY = y; }
    // A line from the pen position to (x, y) in the pen colour and width; (x, y) itself is not
    // drawn, and becomes the pen position.
    void lineTo(int x, int y);
    void polyline(const std::vector<QPoint>& points);
    // Outline in the pen (unless clear), inside in the brush (unless clear); right and bottom
    // exclusive.
    void rectangle(int x1, int y1, int x2, int y2);
    void fillRect(const QRect& r);  // brush only
    void frameRect(const QRect& r); // one-pixel frame in the brush colour
    void ellipse(int x1, int y1, int x2, int y2);
    // Cubic Bézier segments: 1 + 3n points.
    void polyBezier(const std::vector<QPoint>& points);
    void textOut(int x, int y, const QString& text);
    int textWidth(const QString& text) const;
    int textHeight(const QString& text) const;
    // Copies src's srcRect into dstRect of this bitmap, stretched (nearest pixel) when the sizes
    // differ.
    void copyRect(const QRect& dstRect, const Bitmap32& src, const QRect& srcRect);
    void draw(int x, int y, const Bitmap32& src);
    // Border: fills every pixel 4-connected to (x, y) that is not the colour c, up to c.
    // Surface: fills every pixel 4-connected to (x, y) that has the colour c. The fill uses the
    // brush colour.
    void floodFill(int x, int y, Color c, FillStyle style);

private:
    Bitmap32& bmp_;
    CanvasState& s_;
};

// The box Canvas::ellipse paints for two corners in board coordinates: ordered and moved by the
// board pixel at the bitmap's (0, 0); an empty box (no width or no height) paints nothing.
struct EllipseBox {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool empty() const { return x1 == x2 || y1 == y2; }
};
EllipseBox EllipseBoxOf(int x1, int y1, int x2, int y2, int originX, int originY);
// The pen width Canvas::ellipse draws with: 0 for a clear pen, otherwise at least 1.
int EllipsePenWidth(const CanvasState& s);

inline Canvas Bitmap32::canvas() {
    return Canvas(*this);
}

} // namespace tv
