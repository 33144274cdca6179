#include "video/export/VideoExportWiring.h"

#include "core/App.h"
#include "video/export/AnimationRecording.h"
#include "video/export/FrameCallback.h"
#include "video/export/VideoPanel.h"

namespace tv {

ExportWork ProgramExportWork(App& app) {
    ExportWork work;
    (void)app;
    return work;
}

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
    for (ui::ComboBox* list : {&f.VideoSizeBox, &f.BitrateBox, &f.FramerateBox})
        list->OnChange = [&app](ui::Control&) { ChangeVideoSize(app); };
    f.PauseBtn.OnClick = [&app](ui::Control&) { PauseX264(app); };
    f.ResumeBtn.OnClick = [&app](ui::Control&) { ResumeX264(app); };
    f.StopBtn.OnClick = [&app, work](ui::Control&) { StopX264(app, work); };
    app.hooks.initiateX264 = [&app, work] { InitiateX264(app, work); };
    app.hooks.startCurveRecording = [&app, work] { StartCurveRecording(app, work); };
}

} // namespace tv
