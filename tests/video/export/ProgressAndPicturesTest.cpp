/*
 * Checks the arithmetic behind the export's progress texts and picture fitting with worked
 * numbers, then the functions that apply it to an App. ProgressText, EtaSeconds, EtaText,
 * CoverFitOf and ScreenBlendByte need no program state, so their tests pass plain values.
 * FFEncoderProgress and FitFramePicture read the frame counters, sizes and bitmaps of an App,
 * which the tests set by hand before the call.
 */
#include "core/App.h"
#include "core/Numbers.h"
#include "tests/support/TestApp.h"
#include "video/export/FramePictures.h"
#include "video/export/ProgressTexts.h"
#include "video/export/VideoPanel.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

// 1023487 bytes is 999.499 kb, the last count that rounds to 999. 1024000 bytes is 1000 kb exactly
// and is already written in Mb with one decimal.
TEST(ExportProgress, SizeInKilobytesThenMegabytes) {
    struct Case {
        qint64 bytes;
        const char* text;
    };
    for (const Case& c :
         {Case{500000, "Progress: Frame 12 - Size 488 kb"}, Case{2048000, "Progress: Frame 12 - Size 2.0 Mb"},
          Case{1023487, "Progress: Frame 12 - Size 999 kb"},
          Case{1024000, "Progress: Frame 12 - Size 1.0 Mb"}, Case{0, "Progress: Frame 12 - Size 0 kb"}})
        EXPECT_EQ(ProgressText("Progress", "Frame", "Size", 12, c.bytes), QString::fromLatin1(c.text))
            << c.bytes;
}

TEST(ExportProgress, RemainingTime) {
    // 10 s for 100 of 400 frames makes 10 * 400 / 100 = 40 s in all, so 30 s remain.
    EXPECT_EQ(EtaSeconds(10, 400, 100), 30);
    EXPECT_EQ(EtaText(EtaSeconds(10, 400, 100)), QStringLiteral("ETA: 30 sec"));
    EXPECT_EQ(EtaSeconds(7, 150, 150), 0);
    EXPECT_EQ(EtaSeconds(3, 7500, 27), Round(3.0 * 7500 / 27) - 3);
    // Never less than no time: past the last frame, or with no frames counted.
    const struct {
        qint64 elapsed;
        int total, frame;
    } pastTheEnd[] = {{10, 100, 150}, {5, 0, 3}, {60, 1, 2}};
    // Each row would come out negative without the floor: 10 * 100 / 150 rounds to 7, less 10 is
    // -3; no total gives 0 - 5; and 60 * 1 / 2 - 60 is -30.
    for (const auto& c : pastTheEnd) {
        EXPECT_EQ(EtaSeconds(c.elapsed, c.total, c.frame), 0) << c.elapsed << " " << c.total << " " << c.frame;
        EXPECT_EQ(EtaText(EtaSeconds(c.elapsed, c.total, c.frame)), QStringLiteral("ETA: 0 sec"));
    }
}

// The progress event writes the label and, once a frame is made, the remaining time.
TEST(ExportProgress, EventShowsLabelAndRemainingTime) {
    test::TestApp t;
    App& app = t.app;
    app.texts.InterfaceTexts[60] = "Progress";
    app.texts.VariableTexts[68] = "Frame";
    app.texts.VariableTexts[70] = "Size";
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    app.videoExport.EncodeStartTime = start;
    // The clock stands 10.4 s after the start. The estimate counts whole seconds, so it uses 10
    // and gives 30 s.
    app.service.setClock([start] { return start.addMSecs(10'400); });
    app.video.TotalFrames = 400;
    app.video.FrameIndex = 0;
    app.form1.StatusBar.setPanelText(1, " Ready");
    // The label takes its frame number from the event, the estimate from FrameIndex. With
    // FrameIndex at 0 there is nothing to divide by, so the panel keeps its text.
    FFEncoderProgress(app, {1, 500000});
    EXPECT_EQ(app.form1.PantoProgLbl.caption(), QStringLiteral("Progress: Frame 1 - Size 488 kb"));
    EXPECT_EQ(app.form1.StatusBar.panelText(1), QStringLiteral(" Ready")); // no estimate before a frame
    app.video.FrameIndex = 100;
    FFEncoderProgress(app, {100, 2048000});
    EXPECT_EQ(app.form1.PantoProgLbl.caption(), QStringLiteral("Progress: Frame 100 - Size 2.0 Mb"));
    EXPECT_EQ(app.form1.StatusBar.panelText(1), QStringLiteral("ETA: 30 sec"));
}

TEST(FramePictures, CoverFitResamplesToCoverThenCropsTheCentre) {
    struct Case {
        int w, h, vw, vh;
        QSize size;
        QRect crop;
    };
    // The larger of the two ratios sets the scale and the surplus is cut equally from both sides:
    // 3000 x 1000 scales by 432 / 1000 to 1296 x 432, and (1296 - 768) / 2 = 264 columns go on the
    // left.
    for (const Case& c : {
             Case{1000, 1000, 768, 432, {768, 768}, {0, 168, 768, 432}},
             Case{1000, 2000, 768, 432, {768, 1536}, {0, 552, 768, 432}},
             Case{3000, 1000, 768, 432, {1296, 432}, {264, 0, 768, 432}},
             Case{4000, 3000, 1280, 720, {1280, 960}, {0, 120, 1280, 720}},
             Case{240, 180, 240, 180, {240, 180}, {0, 0, 240, 180}},
         }) {
        const CoverFit fit = CoverFitOf(c.w, c.h, c.vw, c.vh);
        EXPECT_EQ(fit.size, c.size) << c.w << "x" << c.h;
        EXPECT_EQ(fit.crop, c.crop) << c.w << "x" << c.h;
    }
    EXPECT_EQ(CoverFitOf(1000, 1000, 768, 432).crop.bottom(), 599); // rows 168..599 are kept
    // A picture without width yields an empty size.
    EXPECT_TRUE(CoverFitOf(0, 10, 768, 432).size.isEmpty());
}

// Bands of a square picture: the cover fit into 768 x 432 keeps the middle band only.
TEST(FramePictures, CoverFrameKeepsTheMiddleRows) {
    QImage picture(1000, 1000, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // Each band of 200 rows shrinks to 200 * 0.768 = 153.6 rows, short of the 168 cut away, so
    // colours smeared by resampling stay outside the frame too.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 1000; ++x) {
            picture.setPixel(x, y, qRgb(255, 0, 0));       // above row 168 once resampled
            picture.setPixel(x, 999 - y, qRgb(0, 0, 255)); // below row 599
        }
    const QImage frame = CoverFrame(picture, 768, 432);
    ASSERT_EQ(frame.size(), QSize(768, 432));
    for (int y : {0, 10, 216, 421, 431})
        for (int x : {0, 383, 767})
            EXPECT_EQ(QColor(frame.pixel(x, y)), QColor(Qt::green)) << x << "," << y;
}

TEST(FramePictures, ScreenBlendBytes) {
    EXPECT_EQ(ScreenBlendByte(0, 0), 0);
    for (int x : {0, 1, 100, 254, 255})
        EXPECT_EQ(ScreenBlendByte(255, x), 255) << x;
    EXPECT_EQ(ScreenBlendByte(0, 128), 128);
    // 255 - 155 * 55 / 255 is 221.6, which is cut to 221, not rounded.
    EXPECT_EQ(ScreenBlendByte(100, 200), 221);
}

TEST(FramePictures, ScreenBlendShowsThePictureUnderBlackAndKeepsWhite) {
    QImage frame(4, 2, QImage::Format_RGB32);
    frame.fill(Qt::white);
    frame.setPixel(1, 0, qRgb(0, 0, 0));
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(qRgb(200, 100, 50));
    ASSERT_TRUE(ScreenBlend(frame, picture));
    EXPECT_EQ(QColor(frame.pixel(1, 0)), QColor(200, 100, 50));
    EXPECT_EQ(QColor(frame.pixel(0, 0)), QColor(Qt::white));
    EXPECT_EQ(QColor(frame.pixel(3, 1)), QColor(Qt::white));

    // One column too many is enough for a refusal, and the frame must then be left untouched.
    QImage other(5, 2, QImage::Format_RGB32);
    other.fill(Qt::black);
    const QImage before = frame;
    EXPECT_FALSE(ScreenBlend(frame, other));
    EXPECT_EQ(frame, before);
}

TEST(FramePictures, FramePictureCoversTheVideoFrame) {
    test::TestApp t;
    App& app = t.app;
    EXPECT_FALSE(FitFramePicture(app)); // no picture
    app.bitmaps.SourceBmp = Bitmap32(800, 400, Pixel32::fromRgb(10, 20, 30));
    // Odd sizes catch rounding: 800 x 400 scales to 362 x 181 and is cropped to 241 columns. The
    // size must match exactly because ScreenBlend refuses any other.
    app.video.VideoWidth = 241;
    app.video.VideoHeight = 181;
    ASSERT_TRUE(FitFramePicture(app));
    EXPECT_EQ(app.bitmaps.FramePicture.size(), QSize(241, 181));
    EXPECT_EQ(QColor(app.bitmaps.FramePicture.pixel(120, 90)), QColor(10, 20, 30));
}

} // namespace
