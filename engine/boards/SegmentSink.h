#pragma once
#include "platform/graphics/canvas/Canvas.h"

namespace tv {

// Where the board generators draw their polylines: the canvas in the program, a recorder in the
// tests, so that the geometry can be checked without pixels.
class SegmentSink {
public:
    virtual ~SegmentSink() = default;
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
};

// Draws on a bitmap's canvas with its current pen.
class CanvasSink final : public SegmentSink {
public:
    explicit CanvasSink(Canvas& canvas) : canvas_(canvas) {}
    void moveTo(int x, int y) override { canvas_.moveTo(x, y); }
    void lineTo(int x, int y) override { canvas_.lineTo(x, y); }

private:
    Canvas& canvas_;
};

} // namespace tv
