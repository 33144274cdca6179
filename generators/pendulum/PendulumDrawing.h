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

// Start-up: preview scale, first pages of the pendulum tabs, the colour presets.
void InitHarmonograph(App& app);
// Pendulum 1 to 2 and 3 to 4 (frequency, amplitude, phase, damping); neither redraws.
void SyncPenPendulums(App& app);
void SyncPaperPendulums(App& app);

// Fixed texts of the pendulum drawings.
inline constexpr const char* kPhysicallyImpossible = "Warning: parameters are physically not possible.";

} // namespace tv
