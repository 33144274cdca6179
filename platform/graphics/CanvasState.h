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
};

} // namespace tv
