// A mesh script video made as a person makes it: a picture opened from the File menu, key frames
// added, "Create Video" pressed, and the MP4 read back.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "platform/qt/Skin.h"
#include "platform/qt/bindings/MenuBinder.h"
#include "tests/support/ComposedProgram.h"
#include "tests/support/VideoProbe.h"
#include "video/export/ExportWork.h"
#include "video/export/FrameCallback.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <thread>

namespace tv::test {
namespace {

class MeshScriptVideo : public ComposedVideoExport {
protected:
    // A picture of w x h with colour everywhere (no black), opened through the File menu.
    void openPicture(int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb(80 + x * 170 / w, 120 + y * 100 / h, 220 - x * 120 / w));
        const QString path = QDir(home_.path()).filePath("picture.png");
        ASSERT_TRUE(image.save(path));
        dialogs_.fileReplies.push_back(path);
        QAction* open = skin_->menuBar(app_->form1)->action(app_->form1.NewSourceMenu);
        ASSERT_NE(open, nullptr);
        open->trigger();
        pump(50);
        ASSERT_TRUE(app_->flags.PictureLoaded);
    }
    // A 160 x 120 picture on the smallest paper and a Pinch & blow script of two key frames the
    // given seconds apart that renders full mosaics.
    void smallPinchScript(double seconds) {
        MainWindow& f = app_->form1;
        f.PaperBox.select(0);
        f.MeshSpin.setValue(40);
        openPicture(160, 120);
        f.PatternBox.select(KindIndex(Kind::PinchAndBlow));
        f.TrialRun.setChecked(false); // rendered frames
        f.DurationSpin1.setValue(seconds);
        f.TrackBarP1.setPosition(f.TrackBarP1.min());
        f.AddScriptBtn1.click();
        f.TrackBarP1.setPosition(f.TrackBarP1.max());
        f.AddScriptBtn1.click();
    }
    // Exports the current mesh script into file and waits for the encoder to finish.
    void exportTo(const QString& file) {
        dialogs_.fileReplies.push_back(file);
        app_->form1.CreateVideoBtn.click();
        for (int i = 0; i < 12000 && app_->videoExport.FFEncoder.running(); ++i)
            pump(10, 5);
        ASSERT_FALSE(app_->videoExport.FFEncoder.running());
    }
};

// "Same as source" with a picture that has a rim: the video is the picture with its rim, and every
// frame of the script is a mosaic in it.
TEST_F(MeshScriptVideo, SameAsSourceWithARimGivesEveryFrameOfTheMosaic) {
    App& app = *app_;
    MainWindow& f = app.form1;
    f.PaperBox.select(0); // small paper and big cells keep the frames quick
    f.MeshSpin.setValue(40);
    openPicture(600, 400);
    const Bitmap32& work = app.bitmaps.WorkSourceBmp;
    ASSERT_GT(work.width(), 600) << "the picture has a rim";
    ASSERT_GT(work.height(), 400);

    f.PatternBox.select(KindIndex(Kind::PinchAndBlow));
    f.TrialRun.setChecked(false); // full mosaics, not wire frames
    f.VideoSizeBox.select(0);
    ASSERT_EQ(f.VideoSizeBox.itemIndex(), 0);
    f.DurationSpin1.setValue(1.0);
    f.TrackBarP1.setPosition(f.TrackBarP1.min());
    f.AddScriptBtn1.click();
    f.TrackBarP1.setPosition(f.TrackBarP1.max());
    f.AddScriptBtn1.click();

    const QString file = QDir(home_.path()).filePath("same.mp4");
    exportTo(file);
    EXPECT_EQ(app.videoExport.FailedFrames, 0) << app.videoExport.LastFrameError.toStdString();

    const VideoProbe probe = ProbeVideo(file);
    ASSERT_TRUE(probe.opened) << probe.error.toStdString();
    EXPECT_EQ(probe.width, work.width());
    EXPECT_EQ(probe.height, work.height());
    EXPECT_EQ(probe.decodedFrames, 15);
    EXPECT_EQ(probe.decodeErrors, 0);
    ASSERT_EQ(probe.centreColours.size(), 15u);
    for (std::size_t i = 0; i < probe.centreColours.size(); ++i) {
        const QColor c = probe.centreColours[i];
        EXPECT_GT(c.red() + c.green() + c.blue(), 150) << "frame " << i << " is dark";
    }
}

// An export is long work that shows no busy cursor: what it freed (its boards, the encoder's
// frames) goes back to the system a quiet while after it ends, not during it.
TEST_F(MeshScriptVideo, WhatTheExportFreedGoesBackAQuietWhileAfterItEnds) {
    App& app = *app_;
    smallPinchScript(1.0);

    constexpr std::chrono::milliseconds kQuiet{150};
    int givenBack = 0;
    int givenBackDuringExport = 0;
    skin_->memoryAfterWork().watch({[] { return std::uint64_t(600) << 20; }, [&] { ++givenBack; }}, kQuiet);
    pump(int(kQuiet.count()) * 3); // the quiet period of the set-up's renders runs out first
    givenBack = 0;
    const auto read = app.videoExport.FFFIA.OnReadFrameCanvas;
    app.videoExport.FFFIA.OnReadFrameCanvas = [&](QImage& canvas) {
        givenBackDuringExport = givenBack;
        return read(canvas);
    };
    exportTo(QDir(home_.path()).filePath("freed.mp4"));
    EXPECT_EQ(app.videoExport.FailedFrames, 0) << app.videoExport.LastFrameError.toStdString();
    EXPECT_EQ(givenBackDuringExport, 0);
    pump(int(kQuiet.count()) * 3);
    EXPECT_EQ(givenBack, 1);
}

// The result shown before the export is a whole picture at paper size: the view lets go of it
// for the export's first frame as soon as the encoder's thread has made that frame, not when the
// view's schedule next falls due (here never before the last frame: the clock stands still).
TEST_F(MeshScriptVideo, TheResultShownBeforeTheExportGoesWithTheFirstFrameMade) {
    App& app = *app_;
    smallPinchScript(2.0); // 30 frames at 15 fps
    app.form1.UpdateBtn.click();
    pump(50);
    const QImage before = app.bitmaps.ResultBmp.image();
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(before.isDetached()) << "the view shows the result";
    const QDateTime start = QDateTime::currentDateTime();
    app.service.setClock([&] { return start; });

    int requests = 0;
    int heldAfterFirstFrame = -1; // the request after which the test alone holds the result
    const auto read = app.videoExport.FFFIA.OnReadFrameCanvas;
    app.videoExport.FFFIA.OnReadFrameCanvas = [&](QImage& canvas) {
        media::VideoEncoder& encoder = app.videoExport.FFEncoder;
        ++requests;
        // From the second request on, the encoder's thread has made the frame before.
        for (int i = 0; requests > 1 && i < 200 && encoder.lastPicturedFrame().isNull(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const bool frameMade = !encoder.lastPicturedFrame().isNull();
        const int answer = read(canvas);
        if (frameMade && heldAfterFirstFrame < 0) heldAfterFirstFrame = before.isDetached() ? requests : 0;
        return answer;
    };
    exportTo(QDir(home_.path()).filePath("first.mp4"));
    EXPECT_EQ(app.videoExport.FailedFrames, 0) << app.videoExport.LastFrameError.toStdString();
    ASSERT_FALSE(app.videoExport.FFEncoder.lastPicturedFrame().isNull()) << "the frames were made on the encoder's thread";
    EXPECT_EQ(heldAfterFirstFrame, 2) << "the result before the export is still held";
    EXPECT_TRUE(before.isDetached());
}

// What the render keeps for the next render of the same board (the fitted source, the maps, the
// regions) is, after a script video, at the frames' board, which no Update draws: the export lets
// it go. A second export makes it again and writes the same file.
TEST_F(MeshScriptVideo, TheRenderKeepsNothingOfTheFramesBoardAfterTheExport) {
    App& app = *app_;
    smallPinchScript(1.0);
    app.form1.UpdateBtn.click();
    pump(50);
    ASSERT_GT(app.engine.render.keptBytes(), 0u) << "an Update keeps its fit for the next one";

    const QString first = QDir(home_.path()).filePath("first.mp4");
    const QString second = QDir(home_.path()).filePath("second.mp4");
    for (const QString& file : {first, second}) {
        exportTo(file);
        EXPECT_EQ(app.videoExport.FailedFrames, 0) << app.videoExport.LastFrameError.toStdString();
        const RenderWork& kept = app.engine.render;
        EXPECT_EQ(kept.keptBytes(), 0u);
        EXPECT_TRUE(kept.fittedSource.isEmpty());
        EXPECT_EQ(kept.regions.width(), 0);
        EXPECT_EQ(kept.regionColour.capacity(), 0u);
        EXPECT_EQ(kept.keptBoards.size(), 0u);
    }
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_GT(a.size(), 0);
    EXPECT_TRUE(a.readAll() == b.readAll()) << "the second export made other frames";
}

// A new frame rate counts the key-frame list's Frame column again, as the video will count it.
TEST_F(MeshScriptVideo, FrameRateChangeRecountsTheKeyFrameList) {
    App& app = *app_;
    MainWindow& f = app.form1;
    for (double seconds : {5.0, 2.5, 1.0}) {
        f.DurationSpin1.setValue(seconds);
        f.AddScriptBtn1.click();
    }
    EXPECT_EQ(f.PatList.items(), (QStringList{"1\t0\t0", "2\t38\t2.5 s", "3\t52\t3.5 s"})); // 15 fps
    f.PatList.setItemIndex(1);
    auto* rates = skin_->widgetAs<QComboBox>(f.FramerateBox);
    ASSERT_NE(rates, nullptr);
    const int item = rates->findText(QStringLiteral("25"));
    ASSERT_GE(item, 0);
    rates->setCurrentIndex(item);
    Q_EMIT rates->activated(item);
    EXPECT_EQ(f.PatList.items(), (QStringList{"1\t0\t0", "2\t62\t2.5 s", "3\t88\t3.5 s"}));
    EXPECT_EQ(f.PatList.itemIndex(), 1); // the selection stays
}

// While a script video is encoded the gauge and the view follow a few times a second, not every
// frame: each change of the gauge repaints it at once, and the view reduces each picture it is
// given. The gauge shows the first and the last frame always; the view shows the latest frame the
// encoder's thread has made and ends on the last one. The source is fitted to the frames' board
// once, and the frames are drawn into two boards in turn, one while the encoder's thread makes
// the frame of the other.
TEST_F(MeshScriptVideo, GaugeAndViewFollowTheExportAFewTimesASecond) {
    App& app = *app_;
    MainWindow& f = app.form1;
    smallPinchScript(2.0); // 30 frames at 15 fps

    // A clock that moves 100 ms a frame.
    const QDateTime start = QDateTime::currentDateTime();
    qint64 clockMs = 0;
    app.service.setClock([&] { return start.addMSecs(clockMs); });
    std::vector<int> gaugeShown;
    int viewShown = 0;
    std::set<qint64> fits;   // the source fitted to the frames' board
    std::set<qint64> boards; // the pictures the frames are drawn into
    const auto render = app.creation.generators.renderMosaic;
    app.creation.generators.renderMosaic = [&] {
        if (app.flags.EncodingScript) boards.insert(app.bitmaps.ResultBmp.image().cacheKey() >> 32);
        render();
    };
    qint64 viewKey = 0;
    int requests = 0;
    const auto read = app.videoExport.FFFIA.OnReadFrameCanvas;
    app.videoExport.FFFIA.OnReadFrameCanvas = [&](QImage& canvas) {
        // The user-interface thread held up now and then between two frames, as on a loaded
        // machine, until the encoder's thread has made the frame it works on (or for a while) and
        // given its board back: both boards are back at once.
        if (++requests % 2 == 0) {
            const qint64 made = app.videoExport.FFEncoder.lastPicturedFrame().cacheKey();
            for (int i = 0; i < 20 && app.videoExport.FFEncoder.lastPicturedFrame().cacheKey() == made; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(30)); // its encode
        }
        const int gauge = f.GaugeBar.progress();
        const int answer = read(canvas);
        if (answer < 0) return answer;
        if (f.GaugeBar.progress() != gauge || gaugeShown.empty()) gaugeShown.push_back(f.GaugeBar.progress());
        if (f.Viewer.picture().cacheKey() != viewKey) ++viewShown;
        viewKey = f.Viewer.picture().cacheKey();
        fits.insert(app.engine.render.fittedSource.image().cacheKey());
        clockMs += 100;
        return answer;
    };
    const QString file = QDir(home_.path()).filePath("follow.mp4");
    exportTo(file);
    EXPECT_EQ(app.videoExport.FailedFrames, 0) << app.videoExport.LastFrameError.toStdString();

    ASSERT_EQ(app.video.TotalFrames, 30);
    // Every 300 ms of the clock (frames 0, 3, ..., 27), then the last frame.
    std::vector<int> expected;
    for (int frame = 0; frame < 30; frame += 3)
        expected.push_back(frame);
    expected.push_back(29);
    EXPECT_EQ(gaugeShown, expected);
    EXPECT_GE(viewShown, 1);
    // At the gauge's times, and once more for the first frame the encoder's thread finished.
    EXPECT_LE(viewShown, int(expected.size()) + 1);
    ASSERT_EQ(fits.size(), 1u) << "the source is fitted once for all frames";
    EXPECT_NE(*fits.begin(), 0);
    // Two boards take turns, also when both are back before the next frame is asked for.
    EXPECT_EQ(boards.size(), 2u);
    // The view ends on the last frame, which is the result, and which the video got.
    const QImage shown = f.Viewer.picture().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(240, 180));
    EXPECT_EQ(shown, app.bitmaps.ResultBmp.image().convertToFormat(QImage::Format_RGB32));
    const VideoProbe probe = ProbeVideo(file);
    ASSERT_TRUE(probe.opened) << probe.error.toStdString();
    ASSERT_EQ(probe.centreColours.size(), 30u);
    const QColor last = probe.centreColours.back(), centre = shown.pixelColor(120, 90);
    EXPECT_LE(std::abs(last.red() - centre.red()) + std::abs(last.green() - centre.green()) +
                  std::abs(last.blue() - centre.blue()),
              24);
}

} // namespace
} // namespace tv::test
