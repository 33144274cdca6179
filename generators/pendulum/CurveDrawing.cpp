/*
 * Computes a curve by the drawing's kind and strokes a curve onto a new bitmap. The two steps meet
 * only in PendulumState: ComputeCurve returns its result without storing it, so the caller must
 * put the points and CurveLastIndex there before StrokeCurve can draw them.
 */
#include "generators/pendulum/CurveDrawing.h"

#include "core/state/PendulumState.h"
#include "platform/graphics/canvas/Canvas.h"

#include <QFont>

namespace tv {

CurveResult ComputeCurve(const CurveDrawing& drawing) {
    return drawing.harmonograph ? ComputeHarmonograph(drawing.harmonographParams)
                                : ComputePantograph(drawing.pantographParams);
}

Bitmap32 StrokeCurve(const CurveDrawing& drawing, int width, int height, PendulumState& ps, Random& random) {
    Bitmap32 canvas(width, height, toPixel(drawing.canvas));
    Canvas pen = canvas.canvas();
    pen.setFont(QFont(QFont().family(), 16), kBlack);
    pen.setBrush(drawing.canvas);
    pen.setPen(drawing.pen, drawing.stroke.lineWidth);
    BitmapCurvePen curvePen(canvas, drawing.stroke.lineWidth, ps.onStroke);
    // With None neither branch runs and the canvas stays blank.
    if (drawing.strokes == CurveStrokeKind::Lines)
        DrawCurveLines(curvePen, ps.CurvePoints, ps.CurveLastIndex, drawing.stroke);
    else if (drawing.strokes == CurveStrokeKind::Beziers)
        DrawCurveBeziers(curvePen, ps.CurvePoints, ps.CurveLastIndex, drawing.stroke, ps.LastCurveSample, random);
    return canvas;
}

} // namespace tv
