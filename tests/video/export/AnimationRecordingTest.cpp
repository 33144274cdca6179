/*
 * Drives the recording of a curve animation from the start request to the finished MP4, then
 * decodes the file to count what it holds. StartCurveRecording only sets the run going; the frames
 * are made later, while runEncoder or processEvents lets the event loop turn. Tests that step in
 * at a certain frame do so from onPump, which the program calls during the run. The reply for the
 * save dialog has to be queued before the start, as an empty queue cancels it and nothing is
 * recorded.
 */
#include "video/export/AnimationRecording.h"
#include "core/panels/HarmPanel.h"
#include "generators/pendulum/CurveAnimation.h"
#include "shell/startup/ProgramLife.h"
#include "tests/support/VideoProbe.h"
#include "tests/video/export/ExportFixture.h"

#include <QFileInfo>

using namespace tv;
using Shown = test::ScriptedDialogHost::Shown;

namespace {

class AnimationRecording : public test::ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        MainWindow& f = app.form1;
        // The texts carry no size: the index alone decides, and 16 is 768 x 432.
        f.VideoSizeBox.setItems(QStringList(21, QStringLiteral("size")));
        f.VideoSizeBox.setItemIndex(16);
        f.harm().MultiColorBox.setItems({"Single", "Colours from picture"});
        f.harm().MultiColorBox.setItemIndex(0);
        f.FramerateBox.setItemIndex(0); // 15 fps
        f.harm().DurationSpin.setValue(2.0);
        curvePoints = 301;
    }
};

TEST_F(AnimationRecording, SameAsSourceRecordsAt240x180AndTheCanvasTakesTheColours) {
    MainWindow& f = app.form1;
    f.VideoSizeBox.setItemIndex(0);
    f.harm().ColCanv.setSelected(Color::fromRgb(10, 20, 30));
    f.harm().ColPen.setSelected(Color::fromRgb(250, 200, 150));
    f.LineSpin.setValue(3);
    t.dialogs.fileReplies.push_back(std::nullopt); // then the dialog is cancelled
    StartCurveRecording(app, work);
    EXPECT_EQ(app.video.VideoWidth, 240);
    EXPECT_EQ(app.video.VideoHeight, 180);
    // Counted in steps of the curve, 301 points - 1, and not in frames of the video.
    EXPECT_EQ(app.video.TotalFrames, 300);
    EXPECT_EQ(f.GaugeBar.maxValue(), 300);
    EXPECT_EQ(app.bitmaps.CurveBmp.pixel(5, 5), Pixel32::fromRgb(10, 20, 30));
    EXPECT_EQ(app.bitmaps.CurveBmp.canvasState().penColor, Color::fromRgb(250, 200, 150));
    EXPECT_EQ(app.bitmaps.CurveBmp.canvasState().penWidth, 3);
    EXPECT_EQ(t.dialogs.count(Shown::What::SaveFile), 1);
    // The cancelled dialog leaves nothing running.
    EXPECT_FALSE(app.flags.RecordingAnimation);
    EXPECT_FALSE(f.GaugeBar.visible());
    EXPECT_EQ(replayEnded, 0); // no script replay to give back

    f.harm().MultiColorBox.setItemIndex(1);
    t.dialogs.fileReplies.push_back(std::nullopt);
    StartCurveRecording(app, work);
    // The mask leaves the alpha byte out. With colours from the picture the selected canvas and
    // pen colours are not used: the ground is white and the pen black.
    EXPECT_EQ(app.bitmaps.CurveBmp.pixel(5, 5).value & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(app.bitmaps.CurveBmp.canvasState().penColor, kBlack);
}

TEST_F(AnimationRecording, RefusedWithoutDurationOrCurve) {
    app.form1.harm().DurationSpin.setValue(0.0);
    StartCurveRecording(app, work);
    EXPECT_EQ(t.dialogs.count(Shown::What::Message), 1);
    EXPECT_EQ(t.dialogs.count(Shown::What::SaveFile), 0);
    EXPECT_FALSE(app.flags.RecordingAnimation);

    app.form1.harm().DurationSpin.setValue(2.0);
    // One point is refused like none, as a segment needs two ends.
    for (int points : {0, 1}) {
        curvePoints = points;
        StartCurveRecording(app, work);
        EXPECT_FALSE(app.flags.RecordingAnimation) << points;
    }
    // The count runs on from above: one message for the missing duration and one each for 0 and 1
    // points.
    EXPECT_EQ(t.dialogs.count(Shown::What::Message), 3);
    EXPECT_EQ(t.dialogs.count(Shown::What::SaveFile), 0);
}

// 301 points for 2 s at 15 fps: 3 segments a frame, 34 frames.
TEST_F(AnimationRecording, RecordsTheAnimationIntoAnMp4) {
    // The reply has no extension; the file is expected under the name with .mp4 added.
    t.dialogs.fileReplies.push_back(file("animation"));
    StartCurveRecording(app, work);
    ASSERT_TRUE(app.videoExport.FFEncoder.running());
    EXPECT_TRUE(app.flags.RecordingAnimation);
    EXPECT_FALSE(app.flags.EncodingScript);
    runEncoder();
    // At 3 segments a frame, 33 frames take 99 of them and a 34th takes the last one.
    EXPECT_EQ(segments.size(), 100u);
    EXPECT_FALSE(app.flags.RecordingAnimation);
    EXPECT_EQ(t.dialogs.messages(), std::vector<QString>{"Video creation successfully completed and saved."});
    // A completed video is opened once for the user, unlike one ended by closing the window.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(file("animation.mp4")));
    const auto probe = test::ProbeVideo(file("animation.mp4"));
    EXPECT_EQ(probe.decodedFrames, 34);
    EXPECT_EQ(probe.decodeErrors, 0);
    EXPECT_EQ(probe.width, 768);
    EXPECT_EQ(probe.height, 432);
}

// "Animate", which reads "Cancel" while a recording runs, ends it at the next frame. A recording
// cut short is told as stopped, with the frames its file holds.
TEST_F(AnimationRecording, CancelledRecordingIsToldAsStopped) {
    app.pendulum.CurvePoints.resize(std::size_t(curvePoints));
    int frames = 0;
    // The hook counts frames, so its tenth call cancels with 10 frames in the file, well short of
    // the 34 of a whole run.
    t.onPump = [&] {
        if (++frames == 10) ShowAnimation(app);
    };
    t.dialogs.fileReplies.push_back(file("cancelled"));
    StartCurveRecording(app, work);
    runEncoder();
    EXPECT_FALSE(app.flags.RecordingAnimation);
    EXPECT_LT(segments.size(), 100u);
    EXPECT_EQ(test::ProbeVideo(file("cancelled.mp4")).decodedFrames, 10);
    EXPECT_EQ(t.dialogs.messages(),
              std::vector<QString>{"Video creation stopped. The saved video holds 10 frames."});
    EXPECT_TRUE(app.form1.PantoProgLbl.caption().endsWith(" (Stopped)"))
        << app.form1.PantoProgLbl.caption().toStdString();
}

// A cancel that comes when every segment is drawn cuts nothing short.
TEST_F(AnimationRecording, CancelAfterTheLastSegmentIsComplete) {
    app.pendulum.CurvePoints.resize(std::size_t(curvePoints));
    bool cancelled = false;
    t.onPump = [&] {
        // FrameIndex counts steps of the curve, so 300 means that all is drawn while the recording
        // still runs. The cancelled flag keeps the command from being sent twice, and the
        // recording flag keeps it from being sent when it would not mean Cancel.
        if (cancelled || !app.flags.RecordingAnimation || app.video.FrameIndex != curvePoints - 1) return;
        cancelled = true;
        ShowAnimation(app);
    };
    t.dialogs.fileReplies.push_back(file("whole"));
    StartCurveRecording(app, work);
    runEncoder();
    // Without this check the test would also pass if the hook never found its moment.
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(segments.size(), 100u);
    EXPECT_EQ(t.dialogs.messages(), std::vector<QString>{"Video creation successfully completed and saved."});
}

// Closing the window in the middle of a recording ends it with a finished file and no player.
TEST_F(AnimationRecording, ClosingTheWindowFinishesTheFile) {
    int frames = 0;
    t.onPump = [&] {
        if (++frames == 10) {
            EXPECT_TRUE(FormCloseQuery(app));
        }
    };
    t.dialogs.fileReplies.push_back(file("closed.mp4"));
    StartCurveRecording(app, work);
    runEncoder();
    EXPECT_FALSE(app.videoExport.FFEncoder.running());
    EXPECT_FALSE(app.flags.RecordingAnimation);
    // A closing window gets neither the player nor the success message, though the file is
    // complete.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(t.dialogs.count(Shown::What::Message), 0);
    const auto probe = test::ProbeVideo(file("closed.mp4"));
    EXPECT_EQ(probe.decodedFrames, 10);
    EXPECT_EQ(probe.decodeErrors, 0);
}

TEST_F(AnimationRecording, ClosingWhilePausedFinishesAtOnce) {
    t.dialogs.fileReplies.push_back(file("paused.mp4"));
    StartCurveRecording(app, work);
    // A few turns of the event loop let some frames through before the pause. How many is not
    // fixed, so the last check asks only for more than none.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    app.form1.PauseBtn.click();
    // The test turns the event loop no further after this, so the encoder has to be finished by
    // the time the call returns.
    EXPECT_TRUE(FormCloseQuery(app));
    EXPECT_FALSE(app.videoExport.FFEncoder.running());
    EXPECT_FALSE(app.flags.RecordingAnimation);
    EXPECT_GT(test::ProbeVideo(file("paused.mp4")).decodedFrames, 0);
}

// A script video still refuses the close.
TEST_F(AnimationRecording, AScriptVideoRefusesTheClose) {
    // The flag alone brings the refusal: this test starts no encoder.
    app.flags.EncodingScript = true;
    EXPECT_FALSE(FormCloseQuery(app));
    EXPECT_EQ(t.dialogs.messages(),
              std::vector<QString>{"You are still creating a video.\rPlease stop that action "
                                   "before closing the application."});
}

// The window's state outlives no run: an App destroyed mid-recording finishes the file quietly.
TEST(AnimationRecordingLifetime, DestroyingTheProgramStateFinishesTheFile) {
    // Declared outside the block because the video must outlast the TestApp, whose own folder is
    // removed with it.
    QTemporaryDir dir;
    {
        test::TestApp t;
        LoadBuiltinLanguage(t.app);
        t.app.folders.DesktopDir = dir.path();
        ExportWork work;
        // 3001 points over 10 s are too many for the six turns below, so the recording is still
        // going when the block ends.
        work.curvePointCount = [] { return 3001; };
        work.drawCurveSegment = [](int) {};
        work.computeRecordingCurve = [&] { t.app.bitmaps.CurveBmp = Bitmap32(320, 240); };
        WireVideoExport(t.app, work);
        t.app.form1.VideoSizeBox.setItems(QStringList(21, QStringLiteral("size")));
        t.app.form1.VideoSizeBox.setItemIndex(1);
        t.app.form1.harm().DurationSpin.setValue(10.0);
        t.dialogs.fileReplies.push_back(dir.filePath("gone.mp4"));
        StartCurveRecording(t.app, work);
        for (int i = 0; i < 6; ++i)
            QCoreApplication::processEvents();
        // Makes sure that the destructor meets a live recording and not one that has ended.
        ASSERT_TRUE(t.app.videoExport.FFEncoder.running());
    }
    const auto probe = test::ProbeVideo(dir.filePath("gone.mp4"));
    // An ordinary MP4 cannot be decoded without the index written when the file is finished, so a
    // decoded frame shows that the recording was closed properly.
    EXPECT_GT(probe.decodedFrames, 0);
    EXPECT_EQ(probe.decodeErrors, 0);
}

} // namespace
