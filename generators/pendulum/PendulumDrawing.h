#pragma once

namespace tv {

class App;

// The redraw of both pendulum kinds: nothing before the main window's first activation, then
// the harmonograph for kind 15 and the pantograph otherwise.
void UpdatePendulumGraph(App& app);
// Compute the curve into CurvePoints, stroke it and hand it to the preview, the enlarged output
// or the video frame. A drawing asked for while one runs is drawn once more when it ends.
void DrawHarmonograph(App& app);
void DrawPantograph(App& app);

// Computes the current kind's curve for the view (multiplier 1) into CurvePoints, drawing
// nothing.
void ComputePreviewCurve(App& app);

// Kinds 15 and 16 of pattern creation: the drawing at the enlargement factor, saved. Every way
// out leaves the preview state (multiplier 1, not rendering output).
void RenderEnlargedCurve(App& app);

// Fixed texts of the pendulum drawings.
inline constexpr const char* kPhysicallyImpossible = "Warning: parameters are physically not possible.";

} // namespace tv
