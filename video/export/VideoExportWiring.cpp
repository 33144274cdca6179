/*
 * Connects the video export to the rest of the program. ProgramExportWork packs the replay and
 * pendulum calls into an ExportWork, and WireVideoExport hangs that on the encoder's frame
 * requests and events, the panel's controls and the start hooks. The wiring has to be done before
 * a video starts, because the encoder gets its frames through these lambdas.
 */
#include "video/export/VideoExportWiring.h"

#include "core/App.h"
#include "generators/pendulum/CurveAnimation.h"
#include "generators/pendulum/PendulumDrawing.h"
#include "video/export/AnimationRecording.h"
#include "video/export/FrameCallback.h"
#include "video/export/VideoPanel.h"
#include "video/replay/ScriptReplay.h"
#include "video/scripts/ScriptLists.h"

namespace tv {

// The lambdas hold App by reference, so it must outlive every copy of the result.
ExportWork ProgramExportWork(App& app) {
    ExportWork work;
    work.stepScriptFrame = [&app] { return StepScriptFrame(app); };
    work.endScriptReplay = [&app] { EndScriptReplay(app); };
    // Read anew at each call, since computeRecordingCurve may change the number of points.
    work.curvePointCount = [&app] { return int(app.pendulum.CurvePoints.size()); };
    work.drawCurveSegment = [&app](int i) { DrawRecordingSegment(app, i); };
    // With RecordingAnimation set the output drawing computes the points at the output size and
    // leaves CurveBmp of that size undrawn.
    work.computeRecordingCurve = [&app] { RenderEnlargedCurve(app); };
    work.setEnlargeMultiplier = [&app](int m) { app.pendulum.EnlargeMultiplier = m; };
    return work;
}

// The lambdas capture work by value, because the one-argument overload passes a temporary.
void WireVideoExport(App& app, const ExportWork& work) {
    MainWindow& f = app.form1;
    VideoExportState& run = app.videoExport;
    run.FFFIA.OnReadFrameCanvas = [&app, work](QImage& canvas) {
        return FIAReadframeCanvas(app, work, canvas);
    };
    run.FFEncoder.OnProgress = [&app](const media::ProgressInfo& info) { FFEncoderProgress(app, info); };
    run.FFEncoder.OnTerminate = [&app, work](const media::TerminateInfo& info) {
        FFEncoderTerminate(app, work, info);
    };
    for (ui::ComboBox* list : {&f.VideoSizeBox, &f.BitrateBox})
        list->OnChange = [&app](ui::Control&) { ChangeVideoSize(app); };
    f.FramerateBox.OnChange = [&app](ui::Control&) {
        ChangeVideoSize(app);
        RecountScriptListFrames(app);
    };
    f.PauseBtn.OnClick = [&app](ui::Control&) { PauseX264(app); };
    f.ResumeBtn.OnClick = [&app](ui::Control&) { ResumeX264(app); };
    f.StopBtn.OnClick = [&app, work](ui::Control&) { StopX264(app, work); };
    app.hooks.initiateX264 = [&app, work] { InitiateX264(app, work); };
    app.hooks.startCurveRecording = [&app, work] { StartCurveRecording(app, work); };
}

} // namespace tv
