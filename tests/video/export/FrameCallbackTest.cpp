#include "video/export/FrameCallback.h"
#include "core/panels/HarmPanel.h"
#include "tests/support/VideoProbe.h"
#include "tests/video/export/ExportFixture.h"
#include "video/export/VideoPanel.h"

using namespace tv;

namespace {

class FrameCallback : public test::ExportFixture {
protected:
    QImage canvas{240, 180, QImage::Format_BGR888};
    int pumps = 0;

    void SetUp() override {
        ExportFixture::SetUp();
        canvas.fill(Qt::black);
        t.onPump = [this] { ++pumps; };
        app.video.VideoWidth = 240;
        app.video.VideoHeight = 180;
    }
    int request() { return FIAReadframeCanvas(app, work, canvas); }

    // A recording prepared as StartCurveRecording leaves it, without the encoder.
    void prepareRecording(int points, double seconds, int rateItem) {
        curvePoints = points;
        app.form1.harm().DurationSpin.setValue(seconds);
        app.form1.FramerateBox.setItemIndex(rateItem);
        app.bitmaps.CurveBmp = Bitmap32(480, 360);
        app.flags.RecordingAnimation = true;
        app.flags.EncodingScript = false;
        app.video.TotalFrames = points - 1;
        app.video.FrameIndex = -1; // as InitiateX264 leaves it
        app.form1.GaugeBar.setVisible(true);
    }
};

TEST_F(FrameCallback, AScriptOf150FramesEndsAtThe151stRequest) {
    app.video.TotalFrames = 150;
    app.video.FrameIndex = -1;
    app.flags.EncodingScript = true;
    app.flags.RenderingOutput = true;
    app.form1.GaugeBar.setVisible(true);
    app.form1.PantoProgLbl.setCaption("Progress: Frame 150 - Size 90 kb");
    // Frames a quarter of a second apart: the gauge shows each one.
    qint64 ms = 0;
    app.service.setClock([&ms] { return QDateTime::fromMSecsSinceEpoch(ms); });
    for (int i = 0; i < 150; ++i) {
        ASSERT_EQ(request(), 0) << i;
        EXPECT_EQ(app.form1.GaugeBar.progress(), i);
        ms += kFrameShownEveryMs;
    }
    EXPECT_EQ(scriptFrames, 150);
    EXPECT_EQ(pumps, 30); // every 5th frame
    EXPECT_EQ(QColor(canvas.pixel(5, 5)), QColor(20 + 149, 90, 160));
    EXPECT_EQ(request(), -1);
    EXPECT_EQ(scriptFrames, 150);
    EXPECT_EQ(app.form1.StatusBar.panelText(1), QStringLiteral(" Ready"));
    EXPECT_FALSE(app.form1.GaugeBar.visible());
    EXPECT_FALSE(app.flags.EncodingScript);
    EXPECT_FALSE(app.flags.RenderingOutput);
    EXPECT_EQ(enlargeMultiplier, 1);
    EXPECT_EQ(app.form1.CreateVideoBtn.caption(), QStringLiteral("Create video"));
    EXPECT_EQ(app.form1.PantoProgLbl.caption(),
              QStringLiteral("Progress: Frame 150 - Size 90 kb (Finished)"));
    EXPECT_TRUE(app.videoExport.StreamEnded);
}

TEST_F(FrameCallback, AFailedScriptFrameIsLoggedAndRepeatsThePreviousOne) {
    app.video.TotalFrames = 5;
    app.video.FrameIndex = -1;
    app.flags.EncodingScript = true;
    auto step = work.stepScriptFrame;
    work.stepScriptFrame = [&, step] {
        const bool more = step();
        if (app.video.FrameIndex == 2) throw std::runtime_error("out of memory");
        return more;
    };
    ASSERT_EQ(request(), 0);
    ASSERT_EQ(request(), 0);
    const QImage before = canvas.copy();
    EXPECT_EQ(request(), 0);
    EXPECT_EQ(canvas, before);
    EXPECT_EQ(app.videoExport.FailedFrames, 1);
    EXPECT_EQ(app.form1.Dump.lines().last(),
              QStringLiteral("Warning: unexpected error ocurred in create a video frame (out of memory)"));

    // A frame of another size than the video's is not added.
    app.video.VideoWidth = 200;
    EXPECT_EQ(request(), 0);
    EXPECT_EQ(app.videoExport.FailedFrames, 2);
    EXPECT_EQ(
        app.form1.Dump.lines().last(),
        QStringLiteral("Error: frame #3 could not be added to the video (\"the frame is 200 x 180, the video "
                       "240 x 180\")."));
}

// Mesh frames left as boards for the encoder's thread, through the real encoder: a frame that left
// no board (its render failed inside pattern creation) repeats the frame before it, not whatever
// VideoFrame held, and the result ends as the last frame at the frame's size.
TEST_F(FrameCallback, AFrameThatLeftNoBoardRepeatsTheOneBefore) {
    const QColor colours[] = {QColor(220, 30, 90), QColor(30, 200, 60), QColor(0, 0, 0), QColor(40, 60, 210)};
    work.stepScriptFrame = [&] {
        const int frame = ++app.video.FrameIndex;
        if (frame >= app.video.TotalFrames) return false;
        if (frame == 2) return true; // made, but nothing left for the video
        QImage board(2 * app.video.VideoWidth, 2 * app.video.VideoHeight, QImage::Format_ARGB32);
        board.fill(colours[frame]);
        app.videoExport.FrameBoard = board;
        return true;
    };
    WireVideoExport(app, work); // the export takes the work it is wired with
    QImage stale(240, 180, QImage::Format_RGB32);
    stale.fill(Qt::magenta);
    app.bitmaps.VideoFrame = stale; // a frame of another run
    app.video.TotalFrames = 4;
    app.flags.RecordingAnimation = false;
    app.form1.CBOpenPlayer.setChecked(false);
    t.dialogs.fileReplies.push_back(file("boards.mp4"));
    InitiateX264(app, work);
    ASSERT_TRUE(app.videoExport.FFEncoder.running());
    runEncoder();

    EXPECT_EQ(app.videoExport.FailedFrames, 0) << app.videoExport.LastFrameError.toStdString();
    const auto probe = test::ProbeVideo(file("boards.mp4"));
    ASSERT_EQ(probe.centreColours.size(), 4u);
    const int shown[] = {0, 1, 1, 3};
    for (std::size_t i = 0; i < 4; ++i) {
        const QColor got = probe.centreColours[i], want = colours[shown[i]];
        EXPECT_LE(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                      std::abs(got.blue() - want.blue()),
                  24)
            << "frame " << i << ": " << got.name().toStdString();
    }
    ASSERT_EQ(app.bitmaps.ResultBmp.width(), 240);
    ASSERT_EQ(app.bitmaps.ResultBmp.height(), 180);
    EXPECT_EQ(QColor(app.bitmaps.ResultBmp.image().pixel(120, 90)), colours[3]);
}

// 7,501 points (2,500 segments) for 10 s at 25 frames per second.
TEST_F(FrameCallback, RecordingSpreadsTheSegmentsOverTheDuration) {
    prepareRecording(7501, 10.0, 2);
    std::vector<int> perFrame;
    int answer = 0, requests = 0;
    while (answer == 0 && requests < 1000) {
        const std::size_t before = segments.size();
        answer = request();
        ++requests;
        if (answer == 0) perFrame.push_back(int(segments.size() - before));
    }
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(requests, 252);
    ASSERT_EQ(perFrame.size(), 251u);
    EXPECT_EQ(perFrame.front(), 9); // the first step only moves FrameIndex from -1 to 0
    for (std::size_t i = 1; i + 1 < perFrame.size(); ++i)
        EXPECT_EQ(perFrame[i], 10) << i;
    EXPECT_EQ(perFrame.back(), 1); // frame 251 draws the last segment
    EXPECT_EQ(segments.size(), 2500u);
    EXPECT_EQ(segments.back(), 7497);
    EXPECT_EQ(pumps, 251);
    EXPECT_FALSE(app.flags.RecordingAnimation);
    EXPECT_EQ(app.form1.harm().AnimateBtn.caption(), QStringLiteral("Animate"));
    EXPECT_EQ(app.form1.StatusBar.panelText(1), QStringLiteral(" Ready"));
    EXPECT_FALSE(app.form1.GaugeBar.visible());
    EXPECT_EQ(app.videoExport.FailedFrames, 0);
}

// A curve too short for its duration still draws a segment a frame and comes to its end.
TEST_F(FrameCallback, SegmentsPerFrameAreAtLeastOne) {
    prepareRecording(301, 10.0, 3); // Round(300 / 900) = 0
    int requests = 0;
    while (request() == 0 && requests < 1000)
        ++requests;
    EXPECT_EQ(requests, 101);
    EXPECT_EQ(segments.size(), 100u);
}

TEST_F(FrameCallback, FirstRecordedFrameSetsUpTheView) {
    prepareRecording(31, 1.0, 0);
    app.form1.Viewer.setSize(480, 270);
    app.form1.harm().AnimateBtn.setCaption("Animate");
    ASSERT_EQ(request(), 0);
    EXPECT_EQ(app.form1.harm().AnimateBtn.caption(), QStringLiteral("Cancel"));
    EXPECT_TRUE(app.videoExport.AnimationFrameShown);
    EXPECT_EQ(app.form1.Viewer.picture().size(), QSize(240, 180));
    EXPECT_FLOAT_EQ(app.engine.FitZoom, 150.0f);
    EXPECT_EQ(app.form1.ZoomBar.position(), 150);
    EXPECT_DOUBLE_EQ(app.form1.Viewer.zoom(), 150.0);
    EXPECT_EQ(app.bitmaps.VideoFrame.size(), QSize(240, 180));
}

TEST_F(FrameCallback, StopDuringARecordingEndsItAtTheNextRequest) {
    prepareRecording(7501, 10.0, 2);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(request(), 0);
    app.form1.StopBtn.setEnabled(true);
    app.form1.StopBtn.click();
    EXPECT_EQ(app.video.FrameIndex, 7500);
    EXPECT_FALSE(app.form1.StopBtn.enabled());
    const std::size_t drawn = segments.size();
    EXPECT_EQ(request(), -1);
    EXPECT_EQ(segments.size(), drawn);
    EXPECT_FALSE(app.flags.RecordingAnimation);
}

// "Colours from picture": the black pen on white shows the picture through the screen blend.
TEST_F(FrameCallback, ColoursFromPictureBlendTheSourceIntoEveryFrame) {
    prepareRecording(31, 1.0, 0);
    app.form1.harm().MultiColorBox.setItems({"Single", "Colours from picture"});
    app.form1.harm().MultiColorBox.setItemIndex(1);
    app.bitmaps.SourceBmp = Bitmap32(400, 300, Pixel32::fromRgb(200, 100, 50));
    app.bitmaps.CurveBmp.canvasState().penColor = kBlack;
    app.bitmaps.CurveBmp.canvasState().penWidth = 4;
    ASSERT_EQ(request(), 0); // FrameIndex -1 to 0
    ASSERT_EQ(request(), 0); // the first segment
    const QImage& frame = app.bitmaps.VideoFrame;
    EXPECT_EQ(QColor(frame.pixel(120, 0)), QColor(200, 100, 50)); // under the first segment's line
    EXPECT_EQ(QColor(frame.pixel(120, 150)), QColor(Qt::white));
    EXPECT_EQ(QColor(canvas.pixel(120, 0)), QColor(200, 100, 50));

    // A frame picture that no longer fits stops the recording with an error.
    app.bitmaps.FramePicture = QImage(10, 10, QImage::Format_RGB32);
    EXPECT_EQ(request(), 0);
    EXPECT_EQ(app.video.FrameIndex, 30);
    EXPECT_EQ(app.videoExport.FailedFrames, 1);
    EXPECT_EQ(segments.size(), 2u);
    EXPECT_TRUE(app.form1.Dump.lines().last().startsWith("Error: frame #"));
    EXPECT_EQ(request(), -1);
}

TEST_F(FrameCallback, AFailedSegmentIsCountedAndTheRecordingGoesOn) {
    prepareRecording(61, 1.0, 0); // 20 segments, Round(60 / 45) = 1 a frame
    onSegment = [](int i) {
        if (i == 6) throw std::runtime_error("pen lost");
    };
    int requests = 0;
    while (request() == 0 && requests < 100)
        ++requests;
    EXPECT_EQ(requests, 21);
    EXPECT_EQ(app.videoExport.FailedFrames, 1);
    EXPECT_TRUE(app.form1.Dump.lines().contains(
        "Warning: unexpected error ocurred in create a video frame (pen lost)"));
}

TEST_F(FrameCallback, NoModeEndsTheStream) {
    app.flags.EncodingScript = app.flags.RecordingAnimation = false;
    EXPECT_EQ(request(), -1);
}

} // namespace
