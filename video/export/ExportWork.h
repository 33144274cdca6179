#pragma once
#include <functional>

namespace tv {

class App;

// The work of other parts of the program that the video export starts. ProgramExportWork binds
// it to the replay stepper and the pendulum drawing; tests give their own.
struct ExportWork {
    // One frame of the script video: moves FrameIndex on and draws VideoFrame; false at the end of
    // the stream.
    std::function<bool()> stepScriptFrame;
    // Gives back what a script replay changed; runs when a script video ends or does not start.
    std::function<void()> endScriptReplay;
    // The current pendulum curve: its number of points, and the segment of points i .. i + 3
    // drawn onto CurveBmp with CurveBmp's pen.
    std::function<int()> curvePointCount;
    std::function<void(int i)> drawCurveSegment;
    // Computes the curve at the recording's size without drawing it (RecordingAnimation is set)
    // and gives CurveBmp that size.
    std::function<void()> computeRecordingCurve;
    std::function<void(int)> setEnlargeMultiplier;
};

ExportWork ProgramExportWork(App& app);

} // namespace tv
