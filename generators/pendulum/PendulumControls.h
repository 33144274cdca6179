#pragma once
#include "generators/pendulum/CurveDrawing.h"

namespace tv {

class App;

// The curve parameters as the pendulum panel holds them, for a canvas of width x height at the
// current EnlargeMultiplier.
HarmonographParams ReadHarmonographParams(const App& app, int width, int height);
PantographParams ReadPantographParams(const App& app, int width, int height);
// How the curve is stroked; the progress callback is left to the caller.
StrokeSettings ReadStrokeSettings(const App& app, int width, int height);
// "Colours from picture" is chosen.
bool ColoursFromPictureMode(const App& app);
// The whole drawing of the harmonograph or the pantograph on a width x height canvas.
CurveDrawing ReadCurveDrawing(const App& app, bool harmonograph, int width, int height);

} // namespace tv
