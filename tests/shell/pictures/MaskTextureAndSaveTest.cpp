/*
 * Exercises the picture handlers of the main window: loading masks and glass pictures, laying a
 * texture over the result, and saving what the view shows. Each window test queues answers in
 * dialogs.fileReplies, works a control and then reads the bitmaps, the view's texture layer or the
 * recorded dialogs; with no answer queued, a file dialog counts as cancelled. The last test uses
 * the onPump callback to act while a picture is still being read.
 */
#include "engine/boards/PatternPicture.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/TextureLayer.h"
#include "platform/io/PictureFiles.h"
#include "shell/boards/ExtractorHandlers.h"
#include "shell/pictures/MaskAndGlass.h"
#include "shell/pictures/PictureHandlers.h"
#include "shell/pictures/ResultFiles.h"
#include "shell/pictures/SourcePicture.h"
#include "shell/pictures/Texture.h"
#include "tests/shell/pictures/PictureFixture.h"

#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace tv;
using tv::test::PictureFixture;

namespace {

struct Pictures : ::testing::Test, PictureFixture {
    // The handlers are attached here because the controls do nothing without them; the base
    // fixture, with app and its folders, is already built at this point.
    Pictures() { ConnectPictureHandlers(app); }
    void loadSource(int w, int h) {
        app.shell.SourceFileName = picture("source.png", w, h);
        // A failed ASSERT leaves only this helper, not the test that called it. It works in a
        // function returning void, which is why the helper returns nothing.
        ASSERT_TRUE(LoadPicture(app));
    }
    QImage maskFile() {
        // Left half dark, right half light.
        QImage m(20, 10, QImage::Format_RGB32);
        // The greys 200 and 60 are neither white nor black, so a test can tell whether loading
        // turned them into a pure black and white mask.
        m.fill(QColor(200, 200, 200));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                m.setPixel(x, y, qRgb(60, 60, 60));
        return m;
    }
};

} // namespace

TEST_F(Pictures, MaskBeforeAnyPictureKeepsItsOwnSize) {
    auto& f = app.form1;
    dialogs.fileReplies.push_back(bytes("mask.png", encoded(maskFile(), "png")));
    f.LoadmaskBtn.click();
    // An ASSERT, since the next line reads the first recorded dialog and must not run without one.
    ASSERT_EQ(dialogs.count(test::ScriptedDialogHost::Shown::What::OpenFile), 1);
    EXPECT_EQ(dialogs.shown[0].file.folder, app.folders.DesktopDir);
    EXPECT_EQ(app.bitmaps.MaskBmp.width(), 20);
    EXPECT_EQ(app.bitmaps.MaskBmp.height(), 10);
    EXPECT_TRUE(f.CBApplymask.checked());
    EXPECT_TRUE(f.CBApplymask.enabled());
    EXPECT_TRUE(app.flags.MaskLoaded);
    // Grey 60 on the left has become 0 and grey 200 on the right 255. With no picture loaded there
    // is nothing to fit to, so the columns are still those of the file.
    EXPECT_EQ(app.bitmaps.MaskBmp.pixel(2, 2), Pixel32::fromRgb(0, 0, 0));
    EXPECT_EQ(app.bitmaps.MaskBmp.pixel(15, 2), Pixel32::fromRgb(255, 255, 255));
}

TEST_F(Pictures, MaskFitsTheWorkSourceAndInverts) {
    auto& f = app.form1;
    loadSource(100, 50);
    const int rim = app.pictures.RimWidth;
    // Without a rim the two corner checks below would look at the mask itself and mean nothing.
    ASSERT_GT(rim, 0);
    dialogs.fileReplies.push_back(bytes("mask.png", encoded(maskFile(), "png")));
    f.LoadmaskMenu.click();
    // A reference, so after the inversion its width and height are those of the current mask.
    const Bitmap32& mask = app.bitmaps.MaskBmp;
    ASSERT_EQ(mask.width(), app.bitmaps.WorkSourceBmp.width());
    ASSERT_EQ(mask.height(), app.bitmaps.WorkSourceBmp.height());
    EXPECT_EQ(mask.pixel(0, 0).red(), 0); // the black rim
    // Four pixels inside the rim at half height, well within the light half. The bound is 200 and
    // not 255, which leaves room for scaling.
    EXPECT_GT(mask.pixel(mask.width() - rim - 4, mask.height() / 2).red(), 200);

    f.MaskImg.OnMouseDown(f.MaskImg, ui::MouseEvent{});
    // The same point goes from light to dark, while the rim, black before, must not turn white
    // with the rest.
    EXPECT_LT(app.bitmaps.MaskBmp.pixel(mask.width() - rim - 4, mask.height() / 2).red(), 50);
    EXPECT_EQ(app.bitmaps.MaskBmp.pixel(0, 0).red(), 0); // the rim stays black
    EXPECT_EQ(app.bitmaps.MaskBmp.width(), app.bitmaps.WorkSourceBmp.width());
}

TEST_F(Pictures, CancelledOrUnreadableMaskAndGlassChangeNothing) {
    auto& f = app.form1;
    f.LoadmaskBtn.click(); // cancelled
    f.LoadFXBtn.click();
    EXPECT_TRUE(app.bitmaps.MaskBmp.isEmpty());
    EXPECT_FALSE(f.CBApplymask.checked());
    EXPECT_TRUE(app.shell.GlassFxFileName.isEmpty());
    dialogs.fileReplies.push_back(bytes("bad.png", "not a picture"));
    f.LoadFXBtn.click();
    EXPECT_TRUE(app.shell.GlassFxFileName.isEmpty());
    // One message in all: the unreadable file is reported, and the two cancelled dialogs before it
    // said nothing.
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.shown.back().what, test::ScriptedDialogHost::Shown::What::Message);
}

TEST_F(Pictures, GlassPictureFromTheMaskFolder) {
    const QString glass = picture("glass.png", 12, 12);
    dialogs.fileReplies.push_back(glass);
    app.form1.LoadglassMenu.click();
    // The glass dialog starts in the mask folder, unlike the mask dialog, which starts on the
    // desktop.
    EXPECT_EQ(dialogs.shown[0].file.folder, app.folders.MaskDir);
    EXPECT_EQ(app.shell.GlassFxFileName, glass);
    EXPECT_EQ(app.form1.GlassImg.picture().size(), QSize(12, 12));
}

TEST(TextureName, DropsThePrefixAndTheExtension) {
    // The folder, the first two characters and the extension go, so 01canvas.jpg becomes canvas.
    // Names with nothing left after that, such as ab.jpg or x, are shown whole.
    EXPECT_EQ(TextureDisplayName(QStringLiteral("/t/01canvas.jpg")), QStringLiteral("canvas"));
    EXPECT_EQ(TextureDisplayName(QStringLiteral("t_a.jpg")), QStringLiteral("a"));
    EXPECT_EQ(TextureDisplayName(QStringLiteral("ab.jpg")), QStringLiteral("ab.jpg"));
    EXPECT_EQ(TextureDisplayName(QStringLiteral("x")), QStringLiteral("x"));
}

TEST(TextureTransparency, SliderMapsToAQuarterOfFull) {
    // The slider value times 2.55, rounded to the nearest: 20 gives 51, 1 gives 2.55 and so 3, and
    // 50 gives 127.5 and so 128.
    for (auto [bar, t] : {std::pair{0, 0}, std::pair{20, 51}, std::pair{50, 128}, std::pair{1, 3}})
        EXPECT_EQ(TextureTransparency(bar), t) << bar;
}

TEST_F(Pictures, TextureTilesOverTheResultWhileApplied) {
    auto& f = app.form1;
    QImage tile(8, 6, QImage::Format_RGB32);
    tile.fill(Qt::white);
    // One red pixel in the corner of a white tile marks where each copy starts. PNG keeps it
    // exact.
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    tile.save(app.folders.TextureDir + "/t_linen.png");
    f.MultiText.setItems({QStringLiteral("t_linen.png")});
    QImage result(30, 20, QImage::Format_RGB32);
    result.fill(QColor(0, 0, 255));
    f.Viewer.setPicture(result);
    // The texture handlers do nothing until the form counts as activated, so this has to precede
    // the first click.
    app.flags.FormActivated = true;

    f.MultiText.click(0);
    EXPECT_EQ(f.Label89.caption(), QStringLiteral("linen"));
    // Choosing a texture names it but does not show it; the box does that.
    EXPECT_FALSE(TextureLayerOf(f.Viewer).visible);

    f.CBApplyTexture.setChecked(true);
    ui::ImageLayer& layer = TextureLayerOf(f.Viewer);
    EXPECT_TRUE(layer.visible);
    ASSERT_EQ(layer.image.size(), QSize(30, 20));
    // The tile is 8 x 6, so copies start at multiples of 8 and 6: (16, 12) and (24, 18) are red
    // corners, and (17, 12) is the white pixel beside one.
    EXPECT_EQ(layer.image.pixel(16, 12), qRgb(255, 0, 0)); // tiled from the corner
    EXPECT_EQ(layer.image.pixel(24, 18), qRgb(255, 0, 0));
    EXPECT_EQ(layer.image.pixel(17, 12), qRgb(255, 255, 255));
    EXPECT_EQ(qRound(layer.opacity * 255), 51);

    f.TextureBar.setPosition(50);
    EXPECT_EQ(qRound(TextureLayerOf(f.Viewer).opacity * 255), 128);
    f.TextureBar.setPosition(0);
    EXPECT_EQ(TextureLayerOf(f.Viewer).opacity, 0.0);

    f.CBApplyTexture.setChecked(false);
    EXPECT_FALSE(TextureLayerOf(f.Viewer).visible);
}

TEST_F(Pictures, SavedPictureIsWhatTheViewShows) {
    auto& f = app.form1;
    QImage blue(30, 20, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    f.Viewer.setPicture(blue);
    ui::ImageLayer& layer = TextureLayerOf(f.Viewer);
    layer.image = QImage(30, 20, QImage::Format_RGB32);
    layer.image.fill(Qt::white);
    // Set apart from the slider on purpose: at position 20 the slider would mean 51 / 255 = 0.2,
    // so the merged colour tells which of the two values was used.
    layer.opacity = 0.5;
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    f.GooImg.setPicture(red);

    struct Case {
        int kind;
        bool applied;
        bool visible;
        int bar;
        QSize size;
        QRgb near;
    };
    const Case cases[] = {
        {0, false, false, 20, {30, 20}, qRgb(0, 0, 255)},   // texture off
        {0, true, false, 20, {30, 20}, qRgb(0, 0, 255)},    // applied but not shown
        {0, true, true, 0, {30, 20}, qRgb(0, 0, 255)},      // slider at 0: no merge
        {0, true, true, 20, {30, 20}, qRgb(128, 128, 255)}, // merged at the layer's strength
        {19, true, true, 20, {10, 10}, qRgb(255, 0, 0)},    // goo: the goo picture, whatever entry
    };
    for (const Case& c : cases) {
        app.shell.PatternKind = c.kind;
        f.CBApplyTexture.setChecked(c.applied); // no handler runs before activation
        TextureLayerOf(f.Viewer).visible = c.visible;
        f.TextureBar.setPosition(c.bar);
        // Kept at 0.5 even for slider position 0, so in that case it is the slider alone that
        // prevents the merge.
        TextureLayerOf(f.Viewer).opacity = 0.5;
        QImage shot = PictureToSave(app);
        ASSERT_EQ(shot.size(), c.size) << c.kind << c.applied << c.visible;
        // The point (5, 5) lies inside both the 30 x 20 view picture and the 10 x 10 goo picture;
        // the margin of 2 covers rounding in the blend.
        EXPECT_NEAR(qRed(shot.pixel(5, 5)), qRed(c.near), 2) << c.kind << c.applied << c.visible << c.bar;
        EXPECT_NEAR(qBlue(shot.pixel(5, 5)), qBlue(c.near), 2);
    }
}

TEST_F(Pictures, SaveWritesTheChosenFileAndOpensItsFolder) {
    auto& f = app.form1;
    QImage blue(30, 20, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    f.Viewer.setPicture(blue);
    std::vector<QUrl> opened;
    // Catches the request to open a folder, so the test sees the address and no file manager
    // starts.
    app.service.setOpener([&](const QUrl& u) {
        opened.push_back(u);
        return true;
    });

    f.SavePictureMenu.click(); // cancelled
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(dialogs.shown.back().file.folder, app.folders.DesktopDir);

    const QString out = app.folders.DesktopDir + "/result.png";
    dialogs.fileReplies.push_back(out);
    // The goo entry saves the view's picture here, because the pattern kind decides what is saved
    // and not the menu entry used.
    f.SaveGooMenu.click();
    QImage saved = io::readPicture(out);
    ASSERT_EQ(saved.size(), QSize(30, 20));
    EXPECT_EQ(saved.pixel(3, 3), qRgb(0, 0, 255));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toLocalFile(), app.folders.DesktopDir);

    f.CBFolder.setChecked(false);
    // Qt reads GIF but cannot write it, which makes this a save that fails although the folder is
    // writable.
    const QString gif = app.folders.DesktopDir + "/result.gif";
    dialogs.fileReplies.push_back(gif);
    f.SavePictureMenu.click();
    EXPECT_FALSE(QFile::exists(gif));
    EXPECT_EQ(dialogs.messages().size(), 1u); // the failure is reported, not passed over
    EXPECT_EQ(opened.size(), 1u);
}

// The texture, the extractor's raw pattern and a pattern picture on the drawing board are read as
// the source picture is: off the user-interface thread while the window answers, and a cancel
// changes nothing and says nothing.
TEST_F(Pictures, OtherPicturesAreReadWhileTheWindowAnswersAndCanBeCancelled) {
    auto& f = app.form1;
    const QString noise = noisePicture("t_noise.png");
    QFile::copy(noise, app.folders.TextureDir + "/t_noise.png");
    f.MultiText.setItems({QStringLiteral("t_noise.png")});
    QImage result(30, 20, QImage::Format_RGB32);
    result.fill(QColor(0, 0, 255));
    f.Viewer.setPicture(result);
    app.flags.FormActivated = true;
    f.MultiText.click(0);
    // A fully white board, so any pixel of another colour later means that the pattern picture was
    // drawn.
    app.bitmaps.TileBmp = Bitmap32(40, 30, Pixel32::fromRgb(255, 255, 255));
    struct Reader {
        const char* name;
        std::function<void()> read;
        std::function<bool()> done;
    };
    const std::vector<Reader> readers{
        {"texture",
         [&] {
             // Unchecked first, because checking a box that is already checked is no change and
             // would read nothing.
             f.CBApplyTexture.setChecked(false);
             f.CBApplyTexture.setChecked(true);
         },
         [&] { return TextureLayerOf(f.Viewer).visible; }},
        {"raw pattern",
         [&] {
             dialogs.fileReplies.push_back(noise);
             OpenRawPatternImage(app);
         },
         [&] { return app.shell.RawPatternFileName == noise; }},
        {"pattern picture", [&] { PictureOnTileBoard(app, noise, false); },
         [&] {
             const Bitmap32& tile = app.bitmaps.TileBmp;
             for (int y = 0; y < tile.height(); ++y)
                 for (int x = 0; x < tile.width(); ++x)
                     if (tile.pixel(x, y) != Pixel32::fromRgb(255, 255, 255)) return true;
             return false;
         }},
    };
    // Cancelling comes first. A completed read leaves its traces, such as the raw pattern's file
    // name, and done() would then be true in the cancelled round as well.
    for (bool cancel : {true, false}) {
        for (const Reader& r : readers) {
            bool answered = false;
            dialogs.shown.clear();
            onPump = [&] {
                // Stays true once a pump has happened during loading, so later pumps cannot clear
                // it. It proves that the window handled events while the file was being read.
                answered = answered || app.pictures.Loading;
                // Nothing here takes the flag back, so the second round succeeds only if a new
                // load starts with it cleared.
                if (cancel) app.pictures.CancelLoad = true;
            };
            r.read();
            // The callback refers to variables of this loop pass and must not outlive it.
            onPump = nullptr;
            EXPECT_TRUE(answered) << r.name;
            EXPECT_EQ(r.done(), !cancel) << r.name;
            // File dialogs are not counted as messages, so the raw pattern's own dialog does not
            // disturb this check.
            EXPECT_TRUE(dialogs.messages().empty()) << r.name;
        }
    }
}
