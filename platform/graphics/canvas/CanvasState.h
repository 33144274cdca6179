#pragma once
#include "platform/graphics/Color.h"

#include <QFont>

namespace tv {

enum class PenStyle { Solid, Clear };
enum class BrushStyle { Solid, Clear };
enum class FillStyle { Border, Surface };

// Pen, brush and font of a bitmap's canvas; they stay set between calls.
struct CanvasState {
    Color penColor = kBlack;
    int penWidth = 1;
    PenStyle penStyle = PenStyle::Solid;
    Color brushColor = kWhite;
    BrushStyle brushStyle = BrushStyle::Solid;
    QFont font;
    Color fontColor = kBlack;
    int penX = 0; // current pen position (MoveTo, LineTo)
    int penY = 0;
    // The bitmap may hold only a window of a larger board: every drawing call takes board
    // coordinates, and board pixel (originX, originY) is the bitmap's (0, 0).
    bool windowed = false;
    int originX = 0;
    int originY = 0;
};

} // namespace tv
