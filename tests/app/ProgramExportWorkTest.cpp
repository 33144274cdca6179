// The video export bound to the program's own work: the script replay stepper for script videos
// and the pendulum curve for the animation recording, in the composed program.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "core/panels/HarmPanel.h"
#include "shell/startup/ProgramLife.h"
#include "tests/support/ComposedProgram.h"
#include "tests/support/VideoProbe.h"
#include "video/export/ExportWork.h"
#include "video/export/FrameCallback.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

class ProgramExport : public ComposedVideoExport {
protected:
    static int countDifferent(const Bitmap32& b, Pixel32 background) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if ((b.pixel(x, y).value & 0xFFFFFFu) != (background.value & 0xFFFFFFu)) ++n;
        return n;
    }
};

// A two-key-frame mesh script through the frame callback and the encoder: as many frames as the
// script has in the file, then the end of the stream, and the replay given back.
TEST_F(ProgramExport, MeshScriptVideoFramesComeFromTheReplay) {
    App& app = *app_;
    MainWindow& f = app.form1;
    f.PatternBox.select(KindIndex(Kind::Circular));
    f.TrackBarP1.setPosition(f.TrackBarP1.min());
    f.DurationSpin1.setValue(1.0);
    f.AddScriptBtn1.click();
    f.TrackBarP1.setPosition(f.TrackBarP1.max());
    f.AddScriptBtn1.click();
    const bool wireFrame = f.CBMeshOnly.checked();

    int frames = 0, answers = 0;
    std::vector<int> p1;
    bool lockedWhileMade = true;
    const auto read = app.videoExport.FFFIA.OnReadFrameCanvas;
    app.videoExport.FFFIA.OnReadFrameCanvas = [&](QImage& canvas) {
        ++answers;
        const int answer = read(canvas);
        if (answer < 0) return answer;
        ++frames;
        p1.push_back(f.TrackBarP1.position());
        lockedWhileMade = lockedWhileMade && !f.PatternBox.enabled();
        return answer;
    };
    const QString file = QDir(home_.path()).filePath("replay.mp4");
    dialogs_.fileReplies.push_back(file);
    f.CreateVideoBtn.click();
    for (int i = 0; i < 12000 && app.videoExport.FFEncoder.running(); ++i)
        pump(10, 5);
    ASSERT_FALSE(app.videoExport.FFEncoder.running());

    EXPECT_EQ(app.video.TotalFrames, 15);
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(answers, 16);
    ASSERT_EQ(p1.size(), 15u);
    EXPECT_EQ(p1.back(), f.TrackBarP1.max()); // the last frame is key frame 1
    EXPECT_LT(p1.front(), p1.back());
    EXPECT_TRUE(lockedWhileMade);
    EXPECT_EQ(app.videoExport.FailedFrames, 0) << app.videoExport.LastFrameError.toStdString();
    const VideoProbe probe = ProbeVideo(file);
    ASSERT_TRUE(probe.opened) << probe.error.toStdString();
    EXPECT_EQ(probe.decodedFrames, 15);
    // The result is the last frame, at the frame's size.
    EXPECT_EQ(app.bitmaps.ResultBmp.width(), 240);
    EXPECT_EQ(app.bitmaps.ResultBmp.height(), 180);
    EXPECT_FALSE(app.flags.EncodingScript);
    EXPECT_FALSE(app.flags.RenderingOutput);
    EXPECT_EQ(app.pendulum.EnlargeMultiplier, 1);
    EXPECT_EQ(f.CBMeshOnly.checked(), wireFrame);
    EXPECT_FALSE(f.GaugeBar.visible());
    EXPECT_TRUE(f.PatternBox.enabled());
}

// The recording's curve is computed at the output size without being drawn, and each segment
// is stroked onto CurveBmp with CurveBmp's pen, going on where the previous one ended.
TEST_F(ProgramExport, RecordingCurveAndSegmentsUseCurveBmp) {
    App& app = *app_;
    MainWindow& f = app.form1;
    f.PatternBox.select(KindIndex(Kind::Harmonograph));
    f.harm().Enlargement.setValue(2);
    ASSERT_GT(f.Viewer.width(), 0);
    const ExportWork work = ProgramExportWork(app);

    app.flags.RecordingAnimation = true;
    work.computeRecordingCurve();
    EXPECT_EQ(app.bitmaps.CurveBmp.width(), 2 * f.Viewer.width());
    EXPECT_EQ(app.bitmaps.CurveBmp.height(), 2 * f.Viewer.height());
    EXPECT_EQ(app.pendulum.CurveMultiplier, 2);
    EXPECT_EQ(app.pendulum.EnlargeMultiplier, 1);
    const int n = work.curvePointCount();
    ASSERT_GT(n, 7);
    EXPECT_EQ((n - 1) % 3, 0);

    Bitmap32& canvas = app.bitmaps.CurveBmp;
    const Pixel32 white(0xFFFFFFFFu);
    canvas.fill(white);
    EXPECT_EQ(countDifferent(canvas, white), 0); // nothing drawn by the computation
    canvas.canvasState().penColor = Color::fromRgb(200, 0, 0);
    canvas.canvasState().penWidth = 1;
    f.harm().CBAlias.setChecked(false);
    f.harm().RB1.setChecked(true); // one pen colour
    work.drawCurveSegment(0);
    const int first = countDifferent(canvas, white);
    EXPECT_GT(first, 0);
    work.drawCurveSegment(3);
    EXPECT_GT(countDifferent(canvas, white), first);
    // No line from the canvas corner: the pen went on from the previous segment's end.
    EXPECT_EQ(canvas.pixel(1, 1).value & 0xFFFFFFu, 0xFFFFFFu);
    work.drawCurveSegment(n); // past the curve: nothing
    app.flags.RecordingAnimation = false;
}

// "Animate" with "Record the animation": an MP4 of the curve; closing the window during a
// recording finishes the file first.
TEST_F(ProgramExport, AnimationIsRecordedAndCloseFinishesTheFile) {
    App& app = *app_;
    MainWindow& f = app.form1;
    f.PatternBox.select(KindIndex(Kind::Pantograph));
    f.harm().Enlargement.setValue(1);
    f.harm().DurationSpin.setValue(1.0);
    f.harm().CBRecordAnim.setChecked(true);
    const QString whole = QDir(home_.path()).filePath("whole.mp4");
    dialogs_.fileReplies.push_back(whole);
    f.harm().AnimateBtn.click();
    ASSERT_TRUE(app.videoExport.FFEncoder.running());
    for (int i = 0; i < 6000 && app.videoExport.FFEncoder.running(); ++i)
        pump(10, 5);
    EXPECT_FALSE(app.flags.RecordingAnimation);
    VideoProbe probe = ProbeVideo(whole);
    ASSERT_TRUE(probe.opened) << probe.error.toStdString();
    EXPECT_EQ(probe.codec, QStringLiteral("h264"));
    EXPECT_EQ(probe.width, 240);
    EXPECT_EQ(probe.height, 180);
    EXPECT_GE(probe.decodedFrames, 14);
    EXPECT_EQ(probe.decodeErrors, 0);
    EXPECT_EQ(app.videoExport.FailedFrames, 0) << app.videoExport.LastFrameError.toStdString();

    f.harm().DurationSpin.setValue(60.0);
    const QString closed = QDir(home_.path()).filePath("closed.mp4");
    dialogs_.fileReplies.push_back(closed);
    f.harm().AnimateBtn.click();
    ASSERT_TRUE(app.videoExport.FFEncoder.running());
    pump(300, 5);
    EXPECT_TRUE(FormCloseQuery(app));
    EXPECT_FALSE(app.videoExport.FFEncoder.running());
    EXPECT_FALSE(app.flags.RecordingAnimation);
    probe = ProbeVideo(closed);
    ASSERT_TRUE(probe.opened) << probe.error.toStdString();
    EXPECT_GT(probe.decodedFrames, 0);
    EXPECT_EQ(probe.decodeErrors, 0);
}

} // namespace
} // namespace tv::test
