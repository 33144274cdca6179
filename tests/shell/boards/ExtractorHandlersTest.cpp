/*
 * Tests the search for the repeating tile of a wallpaper picture and the larger pattern made from
 * it. Each test writes a picture to the temporary folder, opens it by way of a queued dialog reply
 * and clicks the extractor's buttons in the order a user must follow: open, extract, create. The
 * open picture, the tile found and the enabled state of the buttons carry over from one click to
 * the next, and the files are written beside the opened picture with a suffix added to its name.
 */
#include "shell/boards/ExtractorHandlers.h"
#include "core/panels/ExtractPanel.h"
#include "tests/shell/boards/BoardFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace tv {
namespace {

// Adds the extractor's handlers to the board handlers that the base constructor has already
// connected; the full pattern needs both, since it ends on the drawing board.
struct ExtractorFixture : test::BoardFixture {
    ExtractorFixture() { WireExtractor(app); }

    // Grey value 10 + 6 * ((x mod 40 + y mod 30) mod 40): row 1 repeats every 40 pixels,
    // column 20 every 30, and different phases are at least 6 apart.
    QString tiledPicture(int w = 400, int h = 300) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The phase runs from 0 to 39, so the grey runs from 10 to 10 + 6 * 39 = 244 and
                // fits a byte without wrapping.
                const int g = 10 + 6 * ((x % 40 + y % 30) % 40);
                image.setPixel(x, y, qRgb(g, g, g));
            }
        const QString path = t.dir.filePath(QStringLiteral("wallpaper.png"));
        EXPECT_TRUE(image.save(path));
        return path;
    }
    void open(const QString& path) {
        // The reply must be queued before the click, because the click asks for the file name at
        // once.
        t.dialogs.fileReplies.push_back(path);
        f.extract().OpenRawPatBtn.click();
    }
};

TEST_F(ExtractorFixture, FindsThePeriodsAndSavesTheTile) {
    const QString path = tiledPicture();
    // The 400 x 300 picture fits this view at the smaller of 200 / 400 and 100 / 300, which is a
    // third.
    f.extract().OrigImg.setSize(200, 100);
    // A known text to recognise afterwards: opening has to put back what the panel showed before.
    f.StatusBar.setPanelText(1, QStringLiteral(" Ready"));
    open(path);
    ASSERT_FALSE(f.extract().OrigImg.isEmpty());
    EXPECT_EQ(f.StatusBar.panelText(1), QStringLiteral(" Ready")); // the read's "Loading picture ..." is gone
    EXPECT_DOUBLE_EQ(f.extract().OrigImg.zoom(), 100.0 / 3);       // the whole picture in the small view
    EXPECT_EQ(app.shell.RawPatternFileName, path);
    EXPECT_FALSE(f.extract().CreateNewPatBtn.enabled());
    f.extract().ExtractPatBtn.click();
    // 40 is the period of the rows and 30 that of the columns.
    EXPECT_EQ(f.extract().PattImg.picture().size(), QSize(40, 30));
    EXPECT_EQ(f.extract().ExtractLbl4.caption(),
              app.texts.variable(114) + QStringLiteral(": 40 x 30 pixels"));
    const QString tile = t.dir.filePath(QStringLiteral("wallpaper_pattern.png"));
    ASSERT_TRUE(QFileInfo::exists(tile));
    EXPECT_EQ(QImageReader(tile).size(), QSize(40, 30));
    EXPECT_EQ(QImageReader(tile).format(), QByteArray("png"));
    EXPECT_TRUE(f.extract().CreateNewPatBtn.enabled());
}

TEST_F(ExtractorFixture, TheButtonsAreOffWhileTheSearchRuns) {
    open(tiledPicture());
    int pumps = 0;
    // Runs each time the search lets events through, so its checks see the state in the middle of
    // the search. It holds references to this test's locals and is therefore removed before they
    // go out of scope.
    t.onPump = [&] {
        ++pumps;
        EXPECT_FALSE(f.extract().OpenRawPatBtn.enabled());
        EXPECT_FALSE(f.extract().ExtractPatBtn.enabled());
        EXPECT_FALSE(f.extract().CreateNewPatBtn.enabled());
        ExtractRawPattern(app); // a second search does not start inside the first
    };
    f.extract().ExtractPatBtn.click();
    t.onPump = nullptr;
    // Without at least one call the checks inside the hook would have passed unseen.
    EXPECT_GT(pumps, 0);
    EXPECT_TRUE(f.extract().OpenRawPatBtn.enabled());
    EXPECT_TRUE(f.extract().ExtractPatBtn.enabled());
    EXPECT_EQ(f.extract().PattImg.picture().size(), QSize(40, 30));
}

TEST_F(ExtractorFixture, NoPeriodAndTooSmallPicturesAreReported) {
    QImage ramp(200, 100, QImage::Format_RGB32);
    // The grey equals x, from 0 to 199, so no value returns within a row and no horizontal period
    // exists.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            ramp.setPixel(x, y, qRgb(x, x, x));
    const QString rampPath = t.dir.filePath(QStringLiteral("ramp.png"));
    ASSERT_TRUE(ramp.save(rampPath));
    open(rampPath);
    f.extract().ExtractPatBtn.click();
    EXPECT_EQ(f.extract().ExtractLbl4.caption(), app.texts.variable(115));
    EXPECT_FALSE(QFileInfo::exists(t.dir.filePath(QStringLiteral("ramp_pattern.png"))));
    EXPECT_FALSE(f.extract().CreateNewPatBtn.enabled());
    // The failed search leaves the grey copy on view.
    EXPECT_EQ(qRed(f.extract().OrigImg.picture().pixel(100, 50)),
              qGreen(f.extract().OrigImg.picture().pixel(100, 50)));

    // Only 10 pixels wide: this gets the text for a picture that is too small, not the one for a
    // search without a result.
    QImage tiny(10, 60, QImage::Format_RGB32);
    tiny.fill(Qt::gray);
    const QString tinyPath = t.dir.filePath(QStringLiteral("tiny.png"));
    ASSERT_TRUE(tiny.save(tinyPath));
    open(tinyPath);
    f.extract().ExtractPatBtn.click();
    EXPECT_EQ(f.extract().ExtractLbl4.caption(), app.texts.variable(120));
}

TEST_F(ExtractorFixture, ExistingFilesAreReplacedOnlyWhenTheUserAgrees) {
    const QString path = tiledPicture();
    const QString tile = t.dir.filePath(QStringLiteral("wallpaper_pattern.png"));
    QFile existing(tile);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();
    open(path);
    t.dialogs.messageReplies.push_back(ui::DialogResult::No);
    f.extract().ExtractPatBtn.click();
    EXPECT_EQ(t.dialogs.shown.back().kind, ui::MessageKind::Confirmation);
    // The four bytes of "keep": after No the file is untouched.
    EXPECT_EQ(QFileInfo(tile).size(), 4);
    t.dialogs.messageReplies.push_back(ui::DialogResult::Yes);
    // The refusal must not end the work on the picture; the same search can run again and now
    // replaces the file.
    f.extract().ExtractPatBtn.click();
    EXPECT_EQ(QImageReader(tile).size(), QSize(40, 30));
}

TEST_F(ExtractorFixture, TheFullPatternNeedsASourcePictureAndGoesToTheDrawingBoard) {
    open(tiledPicture());
    f.extract().ExtractPatBtn.click();
    ASSERT_TRUE(f.extract().CreateNewPatBtn.enabled());
    f.extract().CreateNewPatBtn.click();
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    // The tile is ready but no source picture is loaded, so the click gives a message and leaves
    // the drawing view empty.
    EXPECT_EQ(t.dialogs.messages()[0], app.texts.variable(64));
    EXPECT_TRUE(f.DrawImg.isEmpty());

    loadPicture(1200, 800);
    // 60 x 40 cells of 10 pixels give the 600 x 400 pattern expected below, half the size of the
    // loaded picture.
    app.mesh.GridCols = 60;
    app.mesh.GridRows = 40;
    app.mesh.GridCellSize = 10;
    QStringList kinds;
    for (int k = 0; k < kPatternKindCount; ++k)
        kinds << QString::number(k);
    // One entry for each kind, so that the index of the free-drawing kind exists in the list.
    f.PatternBox.setItems(kinds);
    f.extract().CBStartFreeDraw.setChecked(true);
    f.extract().CreateNewPatBtn.click();
    EXPECT_EQ(f.DrawImg.picture().size(), QSize(600, 400));
    EXPECT_TRUE(f.DrawImg.visible());
    EXPECT_FALSE(f.ManuImg.visible());
    EXPECT_EQ(app.shell.PatternKind, KindIndex(Kind::FreeDrawing));
    EXPECT_EQ(f.PageControl0.activePage(), &f.TabDraw);
    EXPECT_EQ(QImageReader(t.dir.filePath(QStringLiteral("wallpaper_scaled_pattern.png"))).size(),
              QSize(600, 400));
}

TEST_F(ExtractorFixture, TheFullPatternStaysWhenTheGeometryBoardIsResized) {
    open(tiledPicture());
    f.extract().ExtractPatBtn.click();
    loadPicture(1200, 800);
    app.mesh.GridCols = 60;
    app.mesh.GridRows = 40;
    app.mesh.GridCellSize = 10;
    // This kind redraws its shape preview when the view changes size, which is what could
    // overwrite the full pattern.
    app.shell.PatternKind = KindIndex(Kind::GeometryGenerator);
    app.flags.FormActivated = true;
    f.DrawImg.reportViewSize(300, 200);
    ASSERT_EQ(f.DrawImg.picture().size(), QSize(300, 200)); // the shape preview follows the view
    f.extract().CreateNewPatBtn.click();
    ASSERT_EQ(f.DrawImg.picture().size(), QSize(600, 400));
    EXPECT_DOUBLE_EQ(f.DrawImg.zoom(), 50.0); // fitted to the view
    f.DrawImg.reportViewSize(320, 220);
    // A shape preview would now be 320 x 220. The full pattern has to keep its size and only be
    // fitted again: 320 / 600 is less than 220 / 400, so the width decides.
    EXPECT_EQ(f.DrawImg.picture().size(), QSize(600, 400));
    EXPECT_DOUBLE_EQ(f.DrawImg.zoom(), 100.0 * 320 / 600); // and still fitted
}

} // namespace
} // namespace tv
