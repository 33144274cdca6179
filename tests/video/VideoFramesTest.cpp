/*
 * Checks how a picture is fitted to a video frame: which part is cut out, which size an entry of
 * the size list stands for, and what is written as the video's source picture. The test pictures
 * carry their own coordinates as colours, so one pixel tells where a crop began. The fixture gives
 * each test a fresh program state whose temp folder is the test's private one, so a picture
 * written there can be loaded back and measured.
 */
#include "video/VideoFrames.h"
#include "engine/pictures/BitmapCopies.h"
#include "tests/support/TestApp.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// The column is in red and green, low byte first, and the low byte of the row in blue: column 666
// is red 154, green 2.
Bitmap32 columns(int w, int h) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, Pixel32::fromRgb(x & 255, (x >> 8) & 255, y & 255));
    return b;
}

struct VideoFrames : ::testing::Test, test::TestApp {
    VideoFrames() {
        // Item 0 is the source's own size and item n is entry n - 1 of VideoSizes.
        QStringList items{QStringLiteral("Same as source")};
        for (const VideoSize& s : VideoSizes)
            items.append(QStringLiteral("%1 x %2").arg(s.width).arg(s.height));
        app.form1.VideoSizeBox.setItems(items);
        app.folders.TempDir = dir.path();
    }
};

} // namespace

TEST(CropToVideoAspect, TakesTheLargestCentredPart) {
    struct Case {
        int w, h, vw, vh, outW, outH, firstColumn, firstRow;
    };
    // The side that limits is kept and the other follows from the aspect, rounded down: 500 * 320
    // / 240 gives 666, and (1000 - 666) / 2 puts the first column at 167.
    const Case cases[] = {
        {1000, 500, 320, 240, 666, 500, 167, 0},    // frame relatively taller: full height
        {600, 800, 320, 240, 600, 450, 0, 175},     // portrait source: full width
        {1240, 1754, 1240, 1754, 1240, 1754, 0, 0}, // the picture's own aspect: kept whole
        {1920, 1080, 1920, 1080, 1920, 1080, 0, 0},
        {300, 400, 300, 500, 240, 400, 30, 0}, // portrait frame taller than a portrait source
    };
    for (const Case& c : cases) {
        Bitmap32 src = columns(c.w, c.h);
        Bitmap32 dst;
        CropToVideoAspect(src, dst, c.vw, c.vh);
        ASSERT_EQ(dst.width(), c.outW) << c.w << "x" << c.h;
        ASSERT_EQ(dst.height(), c.outH) << c.w << "x" << c.h;
        Pixel32 p = dst.pixel(0, 0);
        EXPECT_EQ(p.red() + 256 * p.green(), c.firstColumn);
        EXPECT_EQ(p.blue(), c.firstRow & 255);
        Pixel32 last = dst.pixel(c.outW - 1, 0);
        EXPECT_EQ(last.red() + 256 * last.green(), c.firstColumn + c.outW - 1); // copied, not stretched
    }
}

// "Same as source" is the picture the mosaic covers: the source with its rim.
TEST_F(VideoFrames, SameAsSourceIsThePictureWithItsRimEverywhere) {
    // Three different sizes, so the size returned shows which picture it was taken from.
    app.bitmaps.SourceBmp = columns(1240, 1754);
    app.bitmaps.WorkSourceBmp = columns(1322, 1836);
    app.bitmaps.ResultBmp = columns(300, 200);
    struct Case {
        bool picture;
        int item, w, h;
    };
    // Without a picture the result picture gives the size. With nothing selected (-1) the answer
    // is the same as for item 1, 240 x 180.
    for (Case c : {Case{true, 0, 1322, 1836}, Case{false, 0, 300, 200}, Case{true, 1, 240, 180},
                   Case{true, 16, 768, 432}, Case{true, 20, 1920, 1080}, Case{true, -1, 240, 180}}) {
        app.flags.PictureLoaded = c.picture;
        app.form1.VideoSizeBox.setItemIndex(c.item);
        VideoSize size = CurrentVideoFrameSize(app);
        EXPECT_EQ(size.width, c.w) << c.item << " " << c.picture;
        EXPECT_EQ(size.height, c.h) << c.item << " " << c.picture;
    }
}

// Frames drawn for a video take the size the encoder was set up with, whatever the list shows
// now ("Same as source" of a script video is the picture with its rim).
TEST_F(VideoFrames, VideoFramesTakeTheEncoderSize) {
    app.bitmaps.SourceBmp = columns(1240, 1754);
    app.form1.VideoSizeBox.setItemIndex(0);
    app.video.VideoWidth = 1322;
    app.video.VideoHeight = 1836;
    Bitmap32 frame(50, 50);
    ResizeToVideoFrame(app, frame);
    EXPECT_EQ(frame.width(), 1322);
    EXPECT_EQ(frame.height(), 1836);
    // The list now stands for 768 x 432 while the encoder has 241 x 181, so a frame sized from the
    // list would fail.
    app.form1.VideoSizeBox.setItemIndex(16);
    app.video.VideoWidth = 241;
    app.video.VideoHeight = 181;
    ResizeToVideoFrame(app, frame);
    EXPECT_EQ(frame.width(), 241);
    EXPECT_EQ(frame.height(), 181);
}

TEST_F(VideoFrames, PrepareVideoSourceTakesTheFrameSizeAndShapesThePreview) {
    auto& f = app.form1;
    f.Panel7.setSize(200, 10);
    PrepareVideoSource(app); // no picture: nothing happens
    EXPECT_EQ(f.Panel7.height(), 10);

    app.bitmaps.SourceBmp = columns(800, 400);
    app.bitmaps.WorkSourceBmp = columns(832, 432);
    app.flags.PictureLoaded = true;
    f.VideoSizeBox.setItemIndex(0);
    ASSERT_TRUE(PrepareVideoSource(app));
    EXPECT_EQ(app.video.VideoWidth, 832);
    EXPECT_EQ(app.video.VideoHeight, 432);
    // For a frame of 832 x 432, 400 rows allow 400 * 832 / 432 = 770 columns; the panel, 200 wide,
    // then gets 200 * 400 / 770, rounded to 104.
    EXPECT_EQ(f.Panel7.height(), 104); // the picture cut to 770 x 400

    f.VideoSizeBox.setItemIndex(1);
    ASSERT_TRUE(PrepareVideoSource(app));
    EXPECT_EQ(app.video.VideoWidth, 240);
    EXPECT_EQ(app.video.VideoHeight, 180);
    // 200 * 180 / 240: the panel follows the shape of the new frame.
    EXPECT_EQ(f.Panel7.height(), 150);
    Bitmap32 written;
    // The picture in the temp folder is already scaled to the frame, not left at the size of the
    // crop.
    ASSERT_TRUE(LoadImageToBitmap32(app, dir.filePath(kPreparedVideoSourceName), written));
    EXPECT_EQ(written.width(), 240);
    EXPECT_EQ(written.height(), 180);
}

TEST_F(VideoFrames, BlankVideoSourceGoesToThePrivateTempFolder) {
    app.video.VideoWidth = 320;
    app.video.VideoHeight = 240;
    ASSERT_TRUE(CreateBlankVideoSource(app));
    EXPECT_EQ(app.pictures.RimWidth, 21);
    EXPECT_EQ(app.shell.SourceFileName, dir.filePath(kBlankVideoSourceName));
    Bitmap32 blank;
    ASSERT_TRUE(LoadImageToBitmap32(app, app.shell.SourceFileName, blank));
    EXPECT_EQ(blank.width(), 320);
    EXPECT_EQ(blank.pixel(100, 100), Pixel32::fromRgb(0, 0, 0));
}
