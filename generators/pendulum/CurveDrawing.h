#pragma once
#include "generators/pendulum/CurveParams.h"
#include "generators/pendulum/CurveStrokes.h"
#include "platform/graphics/Bitmap32.h"

namespace tv {

class Random;
struct PendulumState;

enum class CurveStrokeKind { None, Lines, Beziers };

// Everything one pendulum drawing is made from, as the panel holds it (ReadCurveDrawing).
struct CurveDrawing {
    bool harmonograph = true;
    HarmonographParams harmonographParams;
    PantographParams pantographParams;
    bool coloursFromPicture = false; // drawn black on white, for the blend with the picture
    Color canvas;                    // the canvas colour (white with colours from picture)
    Color pen;                       // the pen colour (black with colours from picture)
    CurveStrokeKind strokes = CurveStrokeKind::Beziers;
    StrokeSettings stroke; // its progress and stop are the caller's
};

// The curve of the drawing's kind: its points, bounds and whether every point is finite.
CurveResult ComputeCurve(const CurveDrawing& drawing);

// A width x height canvas in the canvas colour, its font the 16-point one the captions measure,
// with the curve kept in the state (CurvePoints up to CurveLastIndex) stroked on it. Every stroke
// runs the state's onStroke; the Bezier strokes carry LastCurveSample.
Bitmap32 StrokeCurve(const CurveDrawing& drawing, int width, int height, PendulumState& ps, Random& random);

} // namespace tv
