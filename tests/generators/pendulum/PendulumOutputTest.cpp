/*
 * Follows a pendulum curve from the finished points to the shown picture and the saved file. The
 * first tests check the geometry and blending helpers on their own with small numbers. The fixture
 * tests then run whole previews and enlarged outputs, and check the pixels, the files and the
 * state left behind. An enlarged output sets a multiplier and a rendering flag for its duration,
 * and several tests make sure that both are back at their resting values afterwards.
 */
#include "core/panels/HarmPanel.h"
#include "engine/pictures/CoverFit.h"
#include "engine/pictures/ScreenBlend.h"
#include "generators/pendulum/CurveCaptions.h"
#include "generators/pendulum/CurveOutput.h"
#include "generators/pendulum/PendulumDrawing.h"
#include "tests/generators/pendulum/PendulumFixture.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QImageReader>

namespace tv::test {
namespace {

// The picture is scaled until it covers the frame, then cut evenly at top and bottom. 4000 x 3000
// becomes 1280 x 960, and (960 - 720) / 2 = 120 is the top row. QRect counts the bottom row as
// part of the rectangle, so it is 120 + 720 - 1 = 839. For 3000 x 4000 the height 1706.67 becomes
// 1707 and the top 493.5 becomes 494.
TEST(PendulumOutput, VideoFitResamplesToCoverTheFrameAndCropsItsCentre) {
    struct Case {
        int w, h;
        QSize size;
        int top, bottom;
    } cases[] = {{4000, 3000, {1280, 960}, 120, 839}, {3000, 4000, {1280, 1707}, 494, 1213}};
    for (const Case& c : cases) {
        const CoverFit fit = CoverFitOf(c.w, c.h, 1280, 720);
        EXPECT_EQ(fit.size, c.size) << c.w << "x" << c.h;
        EXPECT_EQ(fit.crop.top(), c.top);
        EXPECT_EQ(fit.crop.bottom(), c.bottom);
        EXPECT_EQ(fit.crop.size(), QSize(1280, 720));
    }
    EXPECT_TRUE(CoverFitOf(0, 10, 1280, 720).size.isEmpty()); // nothing to fit, no division by zero
    const QImage frame = FitToVideoFrame(Bitmap32(400, 300), 128, 72);
    EXPECT_EQ(frame.size(), QSize(128, 72));
}

TEST(PendulumOutput, CropKeepsTheBoundsWithAMarginOfTwentyTimesTheMultiplier) {
    // The maxima come before the minima in the arguments. The margin is 20 x 5 = 100, so left =
    // 1000 - 100 = 900, top = 500 - 100 = 400, and both sides measure 2000 + 2 x 100 = 2200.
    EXPECT_EQ(CurveCropRect(4000, 3000, 3000, 2500, 1000, 500, 5), QRect(900, 400, 2200, 2200));
    // Limited by the canvas edges.
    EXPECT_EQ(CurveCropRect(4000, 3000, 3990, 2990, 50, 60, 5), QRect(0, 0, 4000, 3000));
    Bitmap32 canvas(4000, 3000);
    // Crops the bitmap in place, with the same bounds as in the first check above.
    CropToCurveBounds(canvas, 3000, 2500, 1000, 500, 5);
    EXPECT_EQ(canvas.width(), 2200);
    EXPECT_EQ(canvas.height(), 2200);
}

TEST(PendulumOutput, ScreenBlendTurnsBlackIntoThePictureAndKeepsWhite) {
    Bitmap32 canvas(2, 1, Pixel32::fromRgb(255, 255, 255));
    canvas.setPixel(0, 0, Pixel32::fromRgb(0, 0, 0));
    Bitmap32 picture(2, 1, Pixel32::fromRgb(200, 100, 50));
    // The result is written into the first image. Screen blending inverts both colours, multiplies
    // them and inverts the product, so black yields the other colour and white stays white.
    ASSERT_TRUE(ScreenBlend(canvas.image(), picture.image()));
    EXPECT_EQ(canvas.image().format(), QImage::Format_ARGB32);
    EXPECT_TRUE(sameRgb(canvas.pixel(0, 0), Pixel32::fromRgb(200, 100, 50)));
    EXPECT_TRUE(sameRgb(canvas.pixel(1, 0), Pixel32::fromRgb(255, 255, 255)));
}

TEST(PendulumOutput, FrameIsTheLargestCentredRectangleOfTheAspect) {
    // 400 / 2.0 = 200 rows, centred by (300 - 200) / 2 = 50.
    EXPECT_EQ(CentredFrame(400, 300, 2.0), QRect(0, 50, 400, 200)); // wider: full width
    EXPECT_EQ(CentredFrame(400, 300, 1.0), QRect(50, 0, 300, 300)); // narrower: full height
    // An empty view gives an empty frame, still placed at the origin.
    EXPECT_EQ(CentredFrame(0, 300, 1.0), QRect(0, 0, 0, 300));
}

TEST_F(PendulumTest, CaptionsAtTheDesignDefaults) {
    // The language files' values are trimmed, so "Frequency" carries no blank of its own.
    EXPECT_TRUE(
        HarmonographSettingsText(app.texts, app.form1.harm(), 0)
            .startsWith(
                "Pendulum left: Amplitude 100 - Frequency 4 - Phase 0 - Damping 0 - Pendulum right: "))
        << HarmonographSettingsText(app.texts, app.form1.harm(), 0).toStdString();
    // The last argument picks the part of the text: 0 gave the pendulums, 1 gives the options.
    const QString options = HarmonographSettingsText(app.texts, app.form1.harm(), 1);
    EXPECT_TRUE(
        options.startsWith("Options: Start offset 0 - Amount 1000 - Accuracy 5 - Interactions: L True"))
        << options.toStdString();
    EXPECT_TRUE(options.endsWith(" - Do not interpolate points False - Fill-out 0 - Paper rotation 0"))
        << options.toStdString();
    // "Fill-out" is the vertical pan.
    f.harm().PanBarY.setPosition(-12);
    EXPECT_TRUE(HarmonographSettingsText(app.texts, app.form1.harm(), 1)
                    .endsWith(" - Fill-out -12 - Paper rotation 0"));
    // Both kinds read the same pan control, so the pantograph text shows the new value too.
    EXPECT_TRUE(
        PantographSettingsText(app.texts, app.form1.harm()).endsWith(" - Fill-out -12 - Paper rotation 0"));
    EXPECT_TRUE(PantographSettingsText(app.texts, app.form1.harm())
                    .startsWith("Pendulum left: Outer diameter 50 - Inner diameter 40"));
}

TEST_F(PendulumTest, PreviewFillsTheViewAndKeepsTheCurve) {
    DrawHarmonograph(app);
    EXPECT_EQ(f.Viewer.picture().size(), QSize(kViewWidth, kViewHeight));
    EXPECT_EQ(app.pendulum.CurvePoints.size(), 1000u);
    EXPECT_EQ(app.bitmaps.CurveBmp.width(), kViewWidth);
    EXPECT_EQ(f.StatusBar.panelText(1), " Ready");
    EXPECT_FALSE(app.pendulum.CurveDrawing);
    // Something other than the canvas colour was drawn.
    const QImage& pic = f.Viewer.picture();
    // The mask drops the alpha byte, so opaque white compares equal to 0xFFFFFF.
    int drawn = 0;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            drawn += (pic.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(drawn, 100);
}

// The shown drawings, byte for byte: the preview of each kind at the design defaults, Multi
// strokes, and an enlarged harmonograph (cropped).
TEST_F(PendulumTest, DrawingsKeepTheirPixels) {
    struct Case {
        const char* what;
        Kind kind;
        ui::RadioButton* strokes;
        int enlargement; // 1: the preview
        const char* md5;
    } cases[] = {{"harmonograph", Kind::Harmonograph, &f.harm().RB2, 1, "564edbb0f89664c95b62685f84055692"},
                 {"pantograph", Kind::Pantograph, &f.harm().RB2, 1, "c2fc7de57849a8098ea649c801615af5"},
                 {"multi", Kind::Pantograph, &f.harm().RB3, 1, "db9e6323c1211e85da45dd684ac42ce7"},
                 {"enlarged", Kind::Harmonograph, &f.harm().RB2, 2, "b3220035cf2fb21a085c085345f09de6"}};
    for (const Case& c : cases) {
        setKind(c.kind);
        c.strokes->setChecked(true);
        // Seeding before each drawing makes its random colours independent of the cases that ran
        // earlier.
        app.random.seed(7);
        f.harm().Enlargement.setValue(c.enlargement);
        if (c.enlargement > 1)
            RenderEnlargedCurve(app);
        else
            UpdatePendulumGraph(app);
        // RGB32 uses four bytes per pixel without padding at the end of a row, so the hash covers
        // pixel data only and does not depend on the viewer's own format.
        const QImage shown = f.Viewer.picture().convertToFormat(QImage::Format_RGB32);
        const QByteArray bytes(reinterpret_cast<const char*>(shown.constBits()), int(shown.sizeInBytes()));
        const QByteArray md5 = QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
        EXPECT_EQ(md5, QByteArray(c.md5)) << c.what;
    }
}

TEST_F(PendulumTest, NothingIsDrawnBeforeTheFirstActivation) {
    app.flags.FormActivated = false;
    // The call returns without computing anything: neither a picture nor points exist afterwards.
    UpdatePendulumGraph(app);
    EXPECT_TRUE(f.Viewer.isEmpty());
    EXPECT_TRUE(app.pendulum.CurvePoints.empty());
}

TEST_F(PendulumTest, EnlargementOneTakesThePreviewPath) {
    f.harm().Enlargement.setValue(1);
    RenderEnlargedCurve(app);
    // The preview path writes no file, which is how it can be told from the output path.
    EXPECT_FALSE(QFileInfo::exists(app.folders.SaveDir + "/HarmonoGraph.jpg"));
    EXPECT_EQ(f.Viewer.picture().size(), QSize(kViewWidth, kViewHeight));
    EXPECT_EQ(f.Viewer.zoom(), 100.0);
    EXPECT_FALSE(app.flags.RenderingOutput);
}

// The canvas is 3 x 400 = 1200 pixels wide before the crop, so the saved harmonograph may be
// narrower but not wider. 1000 x 3 = 3000 divides by three, so all 3000 steps are kept, plus the
// starting point.
TEST_F(PendulumTest, EnlargedOutputIsSavedAndTheStateIsResetAfterwards) {
    f.harm().Enlargement.setValue(3);
    RenderEnlargedCurve(app);
    const QString file = app.folders.SaveDir + "/HarmonoGraph.jpg";
    ASSERT_TRUE(QFileInfo::exists(file)); // the missing pictures folder was made
    const QSize saved = QImageReader(file).size();
    EXPECT_LE(saved.width(), 3 * kViewWidth);
    EXPECT_GT(saved.width(), kViewWidth);
    EXPECT_EQ(app.pendulum.CurvePoints.size(), std::size_t(3000 + 1));
    // A multiplier left at 3 would enlarge the next preview as well.
    EXPECT_EQ(app.pendulum.EnlargeMultiplier, 1);
    EXPECT_FALSE(app.flags.RenderingOutput);
    EXPECT_FALSE(f.GaugeBar.visible());

    // The enlargement is still 3. The pantograph gets its own file name and keeps the full canvas,
    // without a crop.
    setKind(Kind::Pantograph);
    RenderEnlargedCurve(app);
    EXPECT_EQ(QImageReader(app.folders.SaveDir + "/PintoGraph.jpg").size(),
              QSize(3 * kViewWidth, 3 * kViewHeight));
}

TEST_F(PendulumTest, CropFollowsThePannedDrawing) {
    // Panned far right, the drawn curve leaves the raw bounds; the crop must keep all of it.
    f.harm().PanBarX.setPosition(10);
    f.harm().Enlargement.setValue(2);
    // On a white canvas, any pixel that is not white belongs to the curve.
    f.harm().ColCanv.setSelected(kWhite);
    RenderEnlargedCurve(app);
    const QImage out = f.Viewer.picture();
    ASSERT_FALSE(out.isNull());
    // A crop to the raw bounds would cut the moved curve at the right edge; a margin remains on
    // both sides instead.
    int leftmost = out.width(), rightmost = -1;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if ((out.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                rightmost = std::max(rightmost, x);
                leftmost = std::min(leftmost, x);
            }
    // Still -1 if the loop found no curve pixel, in which case the margin checks would mean
    // nothing.
    ASSERT_GE(rightmost, 0);
    // The crop margin is 20 x 2 = 40 pixels, so asking for more than 20 leaves room for the
    // stroke's width.
    EXPECT_LT(rightmost, out.width() - 20);
    EXPECT_GT(leftmost, 20);
}

TEST_F(PendulumTest, TooLargeAnEnlargementIsRefusedWithAMessage) {
    // Enlarged ten times, this view would need a bitmap of 300000 x 200000 pixels.
    f.Viewer.setSize(30000, 20000);
    f.harm().Enlargement.setValue(10);
    RenderEnlargedCurve(app);
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    EXPECT_TRUE(t.dialogs.messages()[0].contains("smaller enlargement"));
    // The refusal leaves no points behind and restores the multiplier and the flag, so a normal
    // preview can follow.
    EXPECT_TRUE(app.pendulum.CurvePoints.empty());
    EXPECT_EQ(app.pendulum.EnlargeMultiplier, 1);
    EXPECT_FALSE(app.flags.RenderingOutput);
}

TEST_F(PendulumTest, ColoursFromPictureBlendsTheSourcePictureInMemory) {
    app.bitmaps.SourceBmp = Bitmap32(50, 40, Pixel32::fromRgb(200, 40, 10));
    LoadHarmonographPicture(app.pendulum, app.bitmaps.SourceBmp);
    app.bitmaps.SourceBmp = Bitmap32(); // the copy is what counts, not a file
    // The list needs at least two entries before index 1 can be chosen.
    f.harm().MultiColorBox.setItems({"0", "1", "2"});
    f.harm().MultiColorBox.setItemIndex(1);
    f.harm().ColCanv.setSelected(Color::fromRgb(0, 0, 90)); // ignored: the picture mode draws on white
    DrawHarmonograph(app);
    const QImage& pic = f.Viewer.picture();
    int red = 0, black = 0;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            const QRgb p = pic.pixel(x, y);
            // Counts stroke pixels in the picture's colour (200, 40, 10), with a tolerance of one
            // level for red and green. Softened edges lie between that colour and white, so they
            // pass as well.
            red += qRed(p) >= 199 && qGreen(p) < 255 && qBlue(p) < 255 && qGreen(p) >= 39;
            black += (p & 0xFFFFFF) == 0;
        }
    EXPECT_GT(red, 100);
    // The pen draws in black, but the blend turns black into the picture's colour, so none may
    // remain.
    EXPECT_EQ(black, 0);
    EXPECT_EQ(pic.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

// The request comes from inside the stroke callback, while the first drawing is still running. It
// may only set RedrawPending: replacing the points at that moment would change the curve under the
// loop that is drawing it. The second drawing starts after the first has finished.
TEST_F(PendulumTest, RedrawAskedForDuringADrawingRunsOnceAfterIt) {
    int strokes = 0;
    bool asked = false;
    std::vector<CurvePoint> seen;
    app.pendulum.onStroke = [&] {
        ++strokes;
        // Asks only once. Without this the second drawing would ask for a third, and so on without
        // end.
        if (asked) return;
        asked = true;
        seen = app.pendulum.CurvePoints;
        EXPECT_TRUE(app.pendulum.CurveDrawing);
        f.harm().Ampl1.setPosition(180); // no handler wired: the values change for the next drawing
        UpdatePendulumGraph(app);
        EXPECT_TRUE(app.pendulum.RedrawPending);
        EXPECT_EQ(app.pendulum.CurvePoints, seen); // the running drawing's points stay
    };
    DrawHarmonograph(app);
    // One drawing makes 333 x 50 - 1 = 16649 strokes, so two make 33298. A restart in the middle
    // or a third run would change the total.
    EXPECT_EQ(strokes, 2 * (333 * 50 - 1)); // exactly two drawings
    EXPECT_FALSE(app.pendulum.RedrawPending);
    EXPECT_NE(app.pendulum.CurvePoints, seen); // the view ends on the new values
}

} // namespace
} // namespace tv::test
