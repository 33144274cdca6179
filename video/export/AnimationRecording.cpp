/*
 * Starts a pendulum animation recording and ends one when the window closes. StartCurveRecording
 * fixes the frame size, has ExportWork compute the curve, prepares CurveBmp with its background
 * and pen, and hands over to InitiateX264, whose frame requests then draw the curve segment by
 * segment. RecordingAnimation marks the run, so each refusal after it is set clears it again.
 */
#include "video/export/AnimationRecording.h"

#include "core/App.h"
#include "core/ListIndexMaps.h"
#include "core/panels/HarmPanel.h"
#include "video/export/ExportWork.h"
#include "video/export/VideoPanel.h"

#include <exception>

namespace tv {

void StartCurveRecording(App& app, const ExportWork& work) {
    MainWindow& f = app.form1;
    if (f.harm().DurationSpin.value() <= 0) {
        app.dialogs.warning(QStringLiteral("The animation video needs a duration of more than 0 seconds."));
        return;
    }
    const VideoSize size = VideoSizes[std::size_t(VideoSizeOfIndex(f.VideoSizeBox.itemIndex()))];
    app.video.VideoWidth = size.width;
    app.video.VideoHeight = size.height;
    app.flags.EncodingScript = false;
    app.flags.RecordingAnimation = true;
    try {
        if (work.computeRecordingCurve) work.computeRecordingCurve();
    } catch (const std::exception& e) {
        app.flags.RecordingAnimation = false;
        app.dialogs.error(QString::fromUtf8(e.what()));
        return;
    }
    const int n = work.curvePointCount ? work.curvePointCount() : 0;
    Bitmap32& canvas = app.bitmaps.CurveBmp;
    if (n < 2 || canvas.isEmpty() || !work.drawCurveSegment) {
        app.flags.RecordingAnimation = false;
        app.dialogs.warning(QStringLiteral("There is no curve to record."));
        return;
    }
    // FrameIndex counts curve points during a recording, not video frames: 301 points give a total
    // of 300, the last point's index.
    app.video.TotalFrames = n - 1;
    f.GaugeBar.setMaxValue(n - 1);
    f.GaugeBar.setProgress(0);
    f.GaugeBar.setVisible(true);
    CanvasState& pen = canvas.canvasState();
    if (f.harm().MultiColorBox.itemIndex() == 1) {
        // Black on white, so that the later screen blend shows the picture inside the line and
        // keeps the rest white.
        canvas.fill(Pixel32(0x00FFFFFFu));
        pen.penColor = kBlack;
    } else {
        canvas.fill(toPixel(f.harm().ColCanv.selected()));
        pen.penColor = f.harm().ColPen.selected();
    }
    pen.penWidth = f.LineSpin.value();
    app.videoExport.AnimationFrameShown = false;
    app.video.FrameIndex = 0;
    InitiateX264(app, work);
}

void EndRecordingForClose(App& app, const ExportWork& work) {
    VideoExportState& run = app.videoExport;
    if (!app.flags.RecordingAnimation || !run.FFEncoder.running()) return;
    // Set before the encoder is stopped, since FFEncoderTerminate reads it to leave out the
    // closing message and the player.
    run.Closing = true;
    StopX264(app, work);
    run.FFEncoder.Stop();
}

} // namespace tv
