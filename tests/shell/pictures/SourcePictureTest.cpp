/*
 * Loads pictures, PDF pages and typed text as the source picture and checks the bitmaps, flags,
 * captions and messages that result. Most tests set flags, form controls or hooks first, then go
 * through load(), which names the file in SourceFileName and calls LoadPicture; the text tests
 * instead change Edit1, UseText and FontBtn and rely on the connected handlers. All of them read
 * the outcome from the shared app state. Tests that act in the middle of a load do it from onPump,
 * which runs while the file is being read. Failed and cancelled loads are checked for what they
 * must leave untouched as well as for their result.
 */
#include "shell/pictures/SourcePicture.h"
#include "engine/pictures/PictureFilters.h"
#include "engine/pictures/SourceEdgePicture.h"
#include "shell/pictures/PictureHandlers.h"
#include "shell/startup/ProgramLife.h"
#include "core/TextKeys.h"
#include "platform/io/ModuleLoader.h"
#include "tests/shell/pictures/PictureFixture.h"

#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace tv;
using tv::test::PictureFixture;

namespace {

// The base classes are built before the constructor body, so app and its folders exist when the
// handlers are connected. With the handlers in place, setText, setChecked and click in these tests
// run the program's own reactions and do not merely change a control's state.
struct SourcePicture : ::testing::Test, PictureFixture {
    SourcePicture() { ConnectPictureHandlers(app); }
    // LoadPicture takes no path, only the program state, so the name must be stored first. It
    // stays in SourceFileName after the call, even when the load fails.
    bool load(const QString& path) {
        app.shell.SourceFileName = path;
        return LoadPicture(app);
    }
};

} // namespace

// A checked NoRim turns the rim on here: the case with it unchecked is the one that expects no rim
// at all. The work source grows by the rim on both sides, as in 1500 + 2 * 250 = 2000.
TEST_F(SourcePicture, WhiteRimWidthFollowsTheSliderAndTheWidth) {
    struct Case {
        bool rim;
        int bar, width, rimWidth, workWidth;
    };
    // The expected rims agree with width * bar / 150: 1500 * 25 / 150 = 250 and 300 * 4 / 150 = 8.
    // The last two cases fix the rounding of halves to the even number: 75 * 1 / 150 = 0.5 gives 0
    // and 125 * 3 / 150 = 2.5 gives 2. Rounding halves up would give 1 and 3 and fail both.
    for (Case c :
         {Case{false, 25, 1500, 0, 1500}, Case{true, 25, 1500, 250, 2000}, Case{true, 4, 300, 8, 316},
          Case{true, 1, 75, 0, 75}, Case{true, 3, 125, 2, 129}}) { // 2.5 rounds to 2
        app.form1.NoRim.setChecked(c.rim);
        app.form1.RimBar.setPosition(c.bar);
        ASSERT_TRUE(load(picture(QStringLiteral("rim%1.png").arg(c.width), c.width, 10)));
        EXPECT_EQ(app.pictures.RimWidth, c.rimWidth) << c.width;
        EXPECT_EQ(app.bitmaps.WorkSourceBmp.width(), c.workWidth) << c.width;
        EXPECT_EQ(app.bitmaps.WorkSourceBmp.height(), 10 + 2 * c.rimWidth);
        EXPECT_EQ(app.bitmaps.SourceBmp.width(), c.width);
        // Without a rim the corner pixel belongs to the picture itself and has its colour, so
        // white can be expected only when there is a rim.
        if (c.rimWidth > 0) {
            EXPECT_EQ(app.bitmaps.WorkSourceBmp.pixel(0, 0), Pixel32::fromRgb(255, 255, 255));
        }
    }
}

TEST_F(SourcePicture, LoadFillsTheWorkBitmapsAndThePreview) {
    // With the window marked as active, the load makes the preview itself, so Image2 can be
    // checked right after it.
    app.flags.FormActivated = true;
    ASSERT_TRUE(load(picture("a.png", 60, 40)));
    const auto& bm = app.bitmaps;
    EXPECT_TRUE(app.flags.PictureLoaded);
    EXPECT_FALSE(app.flags.Busy);
    EXPECT_FALSE(app.flags.PictureFromList);
    EXPECT_EQ(bm.SourceBmp.pixel(5, 5), Pixel32::fromRgb(40, 90, 160));
    EXPECT_TRUE(bm.EdgeBmp.isEmpty()); // not made until it is needed
    // Asking for the edge picture is what makes it, from the source already in the bitmaps. The
    // next check compares it with one computed directly, so the late making must not change its
    // pixels.
    EXPECT_EQ(SourceEdgePicture(app.bitmaps).width(), 60);
    EXPECT_EQ(SourceEdgePicture(app.bitmaps).image(), EdgePicture(bm.SourceBmp).image());
    EXPECT_EQ(app.form1.Image2.picture().size(), QSize(bm.WorkSourceBmp.width(), bm.WorkSourceBmp.height()));
    for (const auto& layer : app.form1.Image2.layers())
        EXPECT_EQ(layer.size(), app.form1.Image2.picture().size());
}

// With a rim the source is the work source's inside, held once; writing either one leaves the
// other as it was.
TEST_F(SourcePicture, SourceSharesTheInsideOfTheWorkSource) {
    app.form1.NoRim.setChecked(true);
    app.form1.RimBar.setPosition(25);
    // Red holds x and green holds y, so each pixel tells its own position, and a source shifted by
    // even one pixel against the work source fails the comparison below.
    QImage drawn(150, 90, QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            drawn.setPixel(x, y, qRgb(x, y, (x * y) % 256));
    const QString path = dir.filePath("ramp.png");
    ASSERT_TRUE(drawn.save(path));
    ASSERT_TRUE(load(path));
    Bitmap32& source = app.bitmaps.SourceBmp;
    Bitmap32& work = app.bitmaps.WorkSourceBmp;
    const int rim = app.pictures.RimWidth;
    // 150 * 25 / 150 = 25. The rim must not be zero here, or the pointer check below would not
    // show that the source starts inside the work source.
    ASSERT_EQ(rim, 25);
    ASSERT_EQ(source.width(), 150);
    ASSERT_EQ(source.height(), 90);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 150; ++x)
            ASSERT_EQ(source.pixel(x, y), Pixel32::fromRgb(x, y, (x * y) % 256)) << x << "," << y;
    const Bitmap32& constWork = work;
    // Equal addresses prove that the pixels are held once: the source's first row starts rim rows
    // down and rim pixels in. Both sides are read through const access, because asking for
    // writable pixels may separate the two before they are compared.
    EXPECT_EQ(std::as_const(source).scanLine(0), constWork.scanLine(rim) + rim);

    source.setPixel(0, 0, Pixel32::fromRgb(1, 2, 3));
    // The work source still has the drawn value of pixel (0, 0), which is black, and not the one
    // just written to the source.
    EXPECT_EQ(constWork.pixel(rim, rim), Pixel32::fromRgb(0, 0, 0));
    work.setPixel(rim + 1, rim, Pixel32::fromRgb(4, 5, 6));
    // The drawn value of pixel (1, 0) is (1, 0, 0). The write to the work source went to the
    // matching place inside the rim, so a source that still shared its pixels would show (4, 5,
    // 6).
    EXPECT_EQ(source.pixel(1, 0), Pixel32::fromRgb(1, 0, 0));
    EXPECT_EQ(source.pixel(0, 0), Pixel32::fromRgb(1, 2, 3));
}

// During start-up the preview waits for the window; it then shows the last picture loaded, and
// the work source that a render reads is in place from the load on.
TEST_F(SourcePicture, PreviewOfALoadBeforeTheWindowIsShownWaits) {
    // FormActivated is not set yet, so both loads leave the preview pending. Two colours are used
    // so that the later checks can tell the second picture from the first.
    ASSERT_TRUE(load(picture("first.png", 30, 20, QColor(200, 30, 30))));
    ASSERT_TRUE(load(picture("second.png", 50, 25, QColor(30, 200, 30))));
    EXPECT_TRUE(app.pictures.PreviewPending);
    EXPECT_TRUE(app.form1.Image2.isEmpty());
    // Adding RimWidth steps over the white rim, so this reads pixel (2, 2) of the picture itself.
    EXPECT_EQ(app.bitmaps.WorkSourceBmp.pixel(app.pictures.RimWidth + 2, app.pictures.RimWidth + 2),
              Pixel32::fromRgb(30, 200, 30));
    ShowSourcePreview(app);
    EXPECT_FALSE(app.pictures.PreviewPending);
    EXPECT_EQ(app.form1.Image2.picture(), app.bitmaps.WorkSourceBmp.to24());

    app.flags.FormActivated = true;
    ASSERT_TRUE(load(picture("third.png", 40, 40, QColor(30, 30, 200))));
    EXPECT_FALSE(app.pictures.PreviewPending);
    EXPECT_EQ(app.form1.Image2.picture(), app.bitmaps.WorkSourceBmp.to24());
}

TEST_F(SourcePicture, AlphaGivesTheMaskAndAPictureWithoutAlphaEndsIt) {
    // An alpha of zero makes the fixture save an ARGB picture, and the load then turns its
    // transparency into a mask without any further step.
    ASSERT_TRUE(load(picture("alpha.png", 30, 20, QColor(200, 10, 10, 0))));
    auto& f = app.form1;
    EXPECT_TRUE(f.CBApplymask.checked());
    EXPECT_TRUE(f.CBApplymask.enabled());
    EXPECT_TRUE(app.flags.MaskLoaded);
    // Two sizes are in play: MaskBmp covers the work source with its rim, while the picture in
    // MaskImg keeps the 30 x 20 of the file.
    EXPECT_EQ(app.bitmaps.MaskBmp.width(), app.bitmaps.WorkSourceBmp.width());
    EXPECT_EQ(app.bitmaps.MaskBmp.height(), app.bitmaps.WorkSourceBmp.height());
    EXPECT_EQ(f.MaskImg.picture().size(), QSize(30, 20));
    EXPECT_EQ(qRed(f.MaskImg.picture().pixel(3, 3)), 0); // fully transparent: black mask
    // Through 24 bits: the source keeps the colour bytes and is opaque.
    EXPECT_EQ(app.bitmaps.SourceBmp.pixel(3, 3).alpha(), 255);

    // JPEG has no alpha channel, so this file cannot bring a mask. Only that and its being
    // readable matter, not its colours.
    ASSERT_TRUE(load(bytes("plain.jpg", encoded(QImage(30, 20, QImage::Format_RGB32), "jpg"))));
    EXPECT_FALSE(f.CBApplymask.checked());
    EXPECT_FALSE(f.CBApplymask.enabled());
    // The mask is switched off through the check box alone; MaskLoaded stays set from the picture
    // before.
    EXPECT_TRUE(app.flags.MaskLoaded);
}

TEST_F(SourcePicture, UnreadableFilesAreReportedAndTheOldPictureStays) {
    ASSERT_TRUE(load(picture("good.png", 50, 30)));
    QByteArray png = encoded(QImage(50, 30, QImage::Format_RGB32), "png");
    // Three different failures must end alike: a JPEG start followed by filler, a PNG cut in half
    // and a file that does not exist.
    for (const QString& bad : {bytes("corrupt.jpg", QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(80, 'x')),
                               bytes("truncated.png", png.left(png.size() / 2)), dir.filePath("gone.png")}) {
        dialogs.shown.clear();
        // Set before each load to show that a failed load clears it too; left set, it would carry
        // over to the next load.
        app.flags.PictureFromList = true;
        EXPECT_FALSE(load(bad));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const QString text = dialogs.messages()[0];
        EXPECT_TRUE(text.startsWith(QLatin1Char('"') + QFileInfo(bad).fileName() +
                                    QStringLiteral("\" could not be opened. (")))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QLatin1Char(')')));
        // The fixed part of the message around the file name has 26 characters: 1 for the opening
        // quote, 24 up to and including the opening bracket, and 1 for the closing one. More than
        // 28 therefore means a reason of at least three characters.
        EXPECT_GT(text.size(), QFileInfo(bad).fileName().size() + 28); // the reason is there
        EXPECT_EQ(app.bitmaps.SourceBmp.width(), 50);
        EXPECT_EQ(app.bitmaps.SourceBmp.pixel(1, 1), Pixel32::fromRgb(40, 90, 160));
        EXPECT_FALSE(app.flags.Busy);
        EXPECT_FALSE(app.flags.PictureFromList);
    }
}

TEST_F(SourcePicture, PdfFirstPageBecomesTheSource) {
    const QString path = dir.filePath("page.pdf");
    {
        // The inner block ends the painter and then the writer before the load, since the PDF is
        // complete on disk only once painting has ended.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A7));
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        p.fillRect(QRect(10, 10, 50, 50), Qt::black);
    }
    ASSERT_TRUE(load(path));
    // An A7 page is 74 x 105 mm, about 210 x 298 points, so a width above 300 shows that the page
    // is drawn finer than 72 dots per inch.
    EXPECT_GT(app.bitmaps.SourceBmp.width(), 300);
    EXPECT_GT(app.bitmaps.SourceBmp.height(), app.bitmaps.SourceBmp.width());
    // The black square runs from 10 to 60 points. At any scale from 1 to 6 pixels per point, pixel
    // (60, 60) falls inside it, so the check does not depend on the exact resolution.
    EXPECT_LT(app.bitmaps.SourceBmp.pixel(60, 60).red(), 40);
}

// Without the PDF module a PDF is reported as a file that could not be opened, with the reason,
// and the previous picture stays.
TEST_F(SourcePicture, AMissingPdfModuleIsReportedAndTheOldPictureStays) {
    ASSERT_TRUE(load(picture("good.png", 50, 30)));
    const QString path = dir.filePath("page.pdf");
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A7));
        QPainter p(&writer);
        p.fillRect(QRect(10, 10, 50, 50), Qt::black);
    }
    // An empty folder as the only place to look for modules stands for an installation without the
    // PDF module.
    QTemporaryDir noModules;
    ASSERT_TRUE(noModules.isValid());
    dialogs.shown.clear();
    io::SetModuleFolders({noModules.path()});
    // The result is kept instead of asserted at once, so that the module folders are put back
    // first. They are set without the fixture's app, so an assertion that returned early would
    // leave the empty folder in force for later tests in the same process.
    const bool loaded = load(path);
    io::SetModuleFolders({});
    EXPECT_FALSE(loaded);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(
        QStringLiteral("\"page.pdf\" could not be opened. (reading PDF documents is not available: ")))
        << dialogs.messages()[0].toStdString();
    EXPECT_EQ(app.bitmaps.SourceBmp.width(), 50);
    EXPECT_EQ(app.bitmaps.SourceBmp.pixel(1, 1), Pixel32::fromRgb(40, 90, 160));
    EXPECT_FALSE(app.flags.Busy);
}

TEST_F(SourcePicture, WireFrameFollowsTheKind) {
    const QString path = picture("k.png", 20, 20);
    for (auto [kind, wire] :
         {std::pair{3, true}, std::pair{7, true}, std::pair{12, false}, std::pair{8, false}}) {
        // The kind is set before the load because the load is what sets CBMeshOnly from it; the
        // same file serves all four kinds.
        app.shell.PatternKind = kind;
        ASSERT_TRUE(load(path));
        EXPECT_EQ(app.form1.CBMeshOnly.checked(), wire) << kind;
        EXPECT_TRUE(app.form1.UpdateBtn.enabled());
    }
}

TEST_F(SourcePicture, DependentWorkRunsThroughItsHooks) {
    std::vector<std::string> calls;
    // Each hook gets its own small function that appends its label to the one shared list, so the
    // list records the order of the calls as well as which were made.
    auto note = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };
    app.hooks.loadHarmonographPicture = note("harm");
    app.hooks.setBasicSize = note("size");
    app.hooks.resetGooPicture = note("goo");
    app.hooks.eraseKaleidoscope = note("kaleido");
    app.hooks.createMesh = note("mesh");
    app.hooks.showSizeInfo = note("info");
    app.hooks.prepareDrawingBoards = note("boards");
    app.shell.PatternKind = 9;
    ASSERT_TRUE(load(picture("h.png", 20, 20)));
    // The order is part of the check: the size comes before the mesh, and the size info after it.
    // The two loads differ in both PatternKind and FormActivated, so the lists alone do not tell
    // which of the two leaves out "boards".
    EXPECT_EQ(calls, (std::vector<std::string>{"harm", "size", "kaleido", "mesh", "info", "boards"}));
    calls.clear();
    app.flags.FormActivated = true;
    app.shell.PatternKind = 0;
    ASSERT_TRUE(load(picture("h.png", 20, 20)));
    EXPECT_EQ(calls, (std::vector<std::string>{"harm", "size", "goo", "mesh", "info"}));
}

TEST_F(SourcePicture, ALoadedPictureEndsOnReadyWithTheGaugeHidden) {
    // The mesh stage shows its own status and gauge (as the crop's "Resizing" does).
    app.hooks.createMesh = [this] {
        app.form1.StatusBar.setPanelText(1, " Resizing");
        app.form1.GaugeBar.setVisible(true);
    };
    // The hook leaves its own status and a visible gauge behind, so the load has to set the final
    // status and hide the gauge after the mesh stage, not before it.
    ASSERT_TRUE(load(picture("r.png", 20, 20)));
    EXPECT_EQ(app.form1.StatusBar.panelText(1), " " + app.texts.variable(10));
    EXPECT_FALSE(app.form1.GaugeBar.visible());
}

TEST_F(SourcePicture, TextSourceRendersTheTypedText) {
    auto& f = app.form1;
    ASSERT_TRUE(load(picture("base.png", 40, 40)));
    f.Edit1.setText(QStringLiteral("Hi")); // typing while the text source is off changes nothing
    EXPECT_FALSE(app.flags.TextSource);
    EXPECT_EQ(app.bitmaps.SourceBmp.width(), 40);

    f.UseText.setChecked(true);
    EXPECT_TRUE(app.flags.TextSource);
    EXPECT_TRUE(app.flags.PictureLoaded);
    EXPECT_EQ(f.caption(), QStringLiteral("Tiravox 4.1 - Hi"));
    const Bitmap32& src = app.bitmaps.SourceBmp;
    EXPECT_GT(src.width(), 40);
    int dark = 0;
    // Each comparison adds 0 or 1, so the sum counts the dark pixels. More than 50 shows that
    // letters were drawn and not just an empty white picture.
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            dark += src.pixel(x, y).red() < 128;
    EXPECT_GT(dark, 50);
    const int twoLetters = src.width();
    f.Edit1.setText(QStringLiteral("Hi there"));
    EXPECT_GT(app.bitmaps.SourceBmp.width(), twoLetters);

    f.Edit1.setText(QString()); // emptied: only the flag goes
    EXPECT_FALSE(app.flags.TextSource);
    EXPECT_EQ(f.caption(), QStringLiteral("Tiravox 4.1 - Hi there"));

    f.Edit1.setText(QStringLiteral("Hi"));
    f.UseText.setChecked(false); // back to the picture file
    EXPECT_FALSE(app.flags.TextSource);
    EXPECT_TRUE(app.flags.PictureLoaded);
    EXPECT_EQ(f.caption(), QStringLiteral("Tiravox 4.1"));
    // The width of 40 is that of base.png, the file loaded at the start, so the text picture has
    // been replaced by it.
    EXPECT_EQ(app.bitmaps.SourceBmp.width(), 40);
    ASSERT_TRUE(f.Edit1.hasColor()); // the switched-off text shows in the button-face colour
    EXPECT_EQ(f.Edit1.color(), app.styles.buttonFace());
}

TEST_F(SourcePicture, FontChoiceRedrawsTheText) {
    auto& f = app.form1;
    app.shell.FontDialogFont = QFont(QStringLiteral("Sans Serif"), 4);
    f.Edit1.setText(QStringLiteral("Ab"));
    f.UseText.setChecked(true);
    const int small = app.bitmaps.SourceBmp.height();
    // The reply must be queued before the click, because the click runs the whole choice: the
    // dialog, keeping the font and drawing the text again.
    dialogs.fontReplies.push_back(ui::FontChoice{QFont(QStringLiteral("Sans Serif"), 8), kBlack});
    f.FontBtn.click();
    EXPECT_GT(app.bitmaps.SourceBmp.height(), small);
    EXPECT_EQ(app.shell.FontDialogFont.pointSize(), 8);
}

// The colour chosen with the font is kept with it and the text is drawn in it: every pixel of
// the text picture is white or a shade between white and the colour, and the colour itself shows.
TEST_F(SourcePicture, TextIsDrawnInTheFontsColour) {
    auto& f = app.form1;
    app.shell.FontDialogFont = QFont(QStringLiteral("Sans Serif"), 4);
    f.Edit1.setText(QStringLiteral("Ab"));
    f.UseText.setChecked(true);
    const Color red = Color::fromRgb(200, 0, 0);
    dialogs.fontReplies.push_back(ui::FontChoice{QFont(QStringLiteral("Sans Serif"), 6), red});
    f.FontBtn.click();
    // The colour is kept apart from the font, so it is checked on its own before the pixels are.
    EXPECT_EQ(app.shell.FontDialogColor, red);
    // Pixels in the colour; any other is white or a shade between white and the colour.
    const auto pixelsInColour = [&] {
        const Bitmap32& text = app.bitmaps.SourceBmp;
        int n = 0;
        for (int y = 0; y < text.height(); ++y)
            for (int x = 0; x < text.width(); ++x) {
                const Pixel32 p = text.pixel(x, y);
                // A shade between white and (200, 0, 0) has equal green and blue, and red no lower
                // than either: halfway it is about (228, 128, 128). Grey smoothing would pass
                // these two checks, which is why the pure colour is counted as well.
                EXPECT_EQ(p.green(), p.blue()) << x << "," << y;
                EXPECT_GE(p.red(), p.green()) << x << "," << y;
                if (p.red() == 200 && p.green() == 0) ++n;
            }
        return n;
    };
    EXPECT_GT(pixelsInColour(), 0);
    // A new text keeps the colour.
    f.Edit1.setText(QStringLiteral("Cd"));
    EXPECT_GT(pixelsInColour(), 0);
}

// This needs no program state, as the answer depends on the three numbers alone. A third argument
// of zero does not refuse by itself: 2000 x 300 passes with it, while 40000 x 300 and a width of
// zero do not.
TEST(TextPictureFits, RefusesWhatCannotBeHeld) {
    EXPECT_TRUE(TextPictureFits(2000, 300, 0));
    EXPECT_TRUE(TextPictureFits(2000, 300, std::uint64_t(1) << 32));
    EXPECT_FALSE(TextPictureFits(40000, 300, 0));
    EXPECT_FALSE(TextPictureFits(0, 300, 0));
    // 20000 x 20000 pixels at four bytes each come to 1,600,000,000 bytes, against the
    // 1,073,741,824 given as the third argument.
    EXPECT_FALSE(TextPictureFits(20000, 20000, std::uint64_t(1) << 30));
}

TEST_F(SourcePicture, TooLongATextIsRefusedWithAMessage) {
    auto& f = app.form1;
    app.shell.FontDialogFont = QFont(QStringLiteral("Sans Serif"), 12);
    f.Edit1.setText(QString(3000, QLatin1Char('W')));
    // The text is set while the text source is off, so it is drawn, and refused, only here. That
    // is why exactly one message is expected.
    f.UseText.setChecked(true);
    EXPECT_FALSE(app.flags.TextSource);
    EXPECT_FALSE(app.flags.PictureLoaded);
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// The update button's Cancel (as in every long run), Esc and closing the program each stop a
// load; the picture in use stays and nothing is reported as an error.
TEST_F(SourcePicture, ALoadCanBeCancelledAndThePreviousPictureStays) {
    app.flags.FormActivated = true;
    app.flags.FormCreated = true;
    ASSERT_TRUE(load(picture("first.png", 30, 20)));
    // A copy of the image keeps the old pixels for the comparison, whatever the load does to
    // SourceBmp.
    const QImage before = app.bitmaps.SourceBmp.image();
    const QString slow = noisePicture("slow.png");
    const struct {
        const char* name;
        std::function<void(App&)> stop;
    } cases[] = {
        {"update button's Cancel", [](App& a) { a.flags.AbortRequested = true; }},
        {"Esc", [](App& a) { a.pictures.CancelLoad = true; }},
        {"closing the program", [](App& a) { EXPECT_TRUE(FormCloseQuery(a)); }},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        bool pumped = false;
        // The stop is given once, at the first pump, as a single click or key press would be. The
        // check of pumped afterwards proves that the load was stopped while it was reading.
        onPump = [&] {
            if (pumped) return;
            pumped = true;
            c.stop(app);
        };
        EXPECT_FALSE(load(slow)) << c.name;
        // The function refers to variables of this pass of the loop, so it is taken out before
        // they go.
        onPump = nullptr;
        EXPECT_TRUE(pumped) << c.name;
        EXPECT_EQ(app.bitmaps.SourceBmp.image(), before) << c.name;
        EXPECT_TRUE(dialogs.messages().empty()) << c.name;
        EXPECT_FALSE(app.flags.Busy) << c.name;
        // The load must use up the request that stopped it; left set, it could stop the next long
        // run as well.
        EXPECT_FALSE(app.flags.AbortRequested) << c.name;
        EXPECT_FALSE(app.pictures.Loading) << c.name;
        EXPECT_FALSE(app.creation.UpdateButtonAborts) << c.name;
        EXPECT_TRUE(app.form1.StatusBar.panelText(1).contains("cancelled")) << c.name;
    }
}

// While the file is read the window's messages run: the update button cancels, the gauge and
// status show the load, and a second load asked for meanwhile is not started.
TEST_F(SourcePicture, DuringALoadTheWindowAnswersAndASecondLoadIsRefused) {
    app.flags.FormActivated = true;
    // The captions come from the text tables, and the fixture fills only the entry for the failure
    // message, so the two captions compared below are set here.
    app.texts.VariableTexts[keys::CancelText] = QStringLiteral("Cancel");
    app.texts.InterfaceTexts[keys::UpdateMosaic] = QStringLiteral("Update mosaic");
    const QString slow = noisePicture("slow.png");
    const QString other = picture("other.png", 30, 20);
    int pumps = 0;
    // Starts as true so that the check for false fails if the nested load was never tried.
    bool nestedLoaded = true;
    onPump = [&] {
        // The count goes up before anything else, so a pump that comes during the nested call
        // returns at once and does not start another load inside it.
        if (pumps++ > 0) return;
        EXPECT_TRUE(app.pictures.Loading);
        EXPECT_TRUE(app.creation.UpdateButtonAborts);
        EXPECT_EQ(app.form1.UpdateBtn.caption(), "Cancel");
        EXPECT_TRUE(app.form1.GaugeBar.visible());
        EXPECT_TRUE(app.form1.StatusBar.panelText(1).contains("Loading picture"));
        // LoadPicture reads the name from the shared state, so the second load needs its own name
        // there. Afterwards the name of the picture still being read is put back.
        app.shell.SourceFileName = other;
        nestedLoaded = LoadPicture(app);
        app.shell.SourceFileName = slow;
    };
    EXPECT_TRUE(load(slow));
    onPump = nullptr;
    EXPECT_GT(pumps, 0);
    EXPECT_FALSE(nestedLoaded);
    // The noise picture is 1500 wide and the other 30, so this shows that the first load ran to
    // its end and the refused one left nothing behind.
    EXPECT_EQ(app.bitmaps.SourceBmp.width(), 1500);
    EXPECT_EQ(app.form1.UpdateBtn.caption(), "Update mosaic");
    EXPECT_FALSE(app.creation.UpdateButtonAborts);
    EXPECT_FALSE(app.form1.GaugeBar.visible());
}
