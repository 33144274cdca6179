#pragma once

namespace tv {

class App;
struct ProgramFlags;

// "Animate": records the animation through the video hook when "Record the animation" is
// ticked (and the hook is installed), else replays the last curve segment by segment. While a
// recording runs it is "Cancel": the recording ends at its next frame, as a stopped video when
// segments were left.
void ShowAnimation(App& app);
// The on-screen replay: one segment every 50 ms into the result view until the last one is
// drawn or Animating is cleared. The button reads "Stop..." meanwhile.
void AnimateCurve(App& app);
void StopAnimation(ProgramFlags& flags);
// A key of the main window: Esc (27) stops a running animation; true when it did.
bool FormKeyDown(ProgramFlags& flags, int key);

// A recording's segment: the Bezier segment of CurvePoints i .. i + 3 stroked onto CurveBmp with
// CurveBmp's pen (its colour and width) and the current stroke settings, carrying the previous
// sample on. Nothing for a segment outside the curve.
void DrawRecordingSegment(App& app, int i);

// Binds the "Animate" button.
void WireCurveAnimation(App& app);

} // namespace tv
