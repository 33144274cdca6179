#pragma once
#include "core/state/PendulumState.h"
#include "generators/pendulum/CurveColours.h"
#include "platform/graphics/Bitmap32.h"

#include <QPoint>
#include <functional>
#include <vector>

namespace tv {

class Random;

// Where the stroke routines draw: the canvas pen, and one-pixel lines with both ends included.
class CurvePen {
public:
    virtual ~CurvePen() = default;
    virtual void moveTo(QPoint p) = 0;
    // The canvas pen (its own width) from the pen position to p; p itself is left out.
    virtual void lineTo(QPoint p, Color c) = 0;
    virtual void plainLine(QPoint from, QPoint to, Color c) = 0;  // aliased
    virtual void smoothLine(QPoint from, QPoint to, Color c) = 0; // antialiased
};

// The pen over a drawing canvas. `afterStroke` runs after every piece (tests act through it).
class BitmapCurvePen : public CurvePen {
public:
    BitmapCurvePen(Bitmap32& canvas, int width, std::function<void()> afterStroke = {})
        : canvas_(canvas), width_(width), afterStroke_(std::move(afterStroke)) {}
    void moveTo(QPoint p) override { pos_ = p; }
    void lineTo(QPoint p, Color c) override;
    void plainLine(QPoint from, QPoint to, Color c) override;
    void smoothLine(QPoint from, QPoint to, Color c) override;

private:
    void stroked() {
        if (afterStroke_) afterStroke_();
    }
    Bitmap32& canvas_;
    int width_;
    std::function<void()> afterStroke_;
    QPoint pos_;
};

// How a curve is stroked.
struct StrokeSettings {
    int lineWidth = 1;      // LineSpin
    bool antiAlias = true;  // CBAlias: n one-pixel lines shifted diagonally instead of a wide pen
    bool perSample = false; // " Multi" with a mode that colours every sample
    Color pen;              // the pen colour otherwise
    CurveColourInputs colours;
    // Output drawings show progress and let messages run every 30th point or 10th segment.
    std::function<void(int progress)> progress;
    // Asked after each progress step: true ends the drawing there (the program is closing).
    std::function<bool()> stopped;
};

// A polyline through points 0 .. high.
void DrawCurveLines(CurvePen& pen, const std::vector<CurvePoint>& points, int high, const StrokeSettings& s);
// The cubic segments 0-3, 3-6, .. up to high, each sampled 50 times.
void DrawCurveBeziers(CurvePen& pen, const std::vector<CurvePoint>& points, int high, const StrokeSettings& s,
                      CurvePoint& lastSample, Random& random);
// One segment with control points i .. i + 3; lastSample carries the previous sample.
void DrawBezierSegment(CurvePen& pen, const std::vector<CurvePoint>& points, int high, int i,
                       const StrokeSettings& s, CurvePoint& lastSample, Random& random);

} // namespace tv
