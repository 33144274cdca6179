/*
 * Finds the repeat of a patterned picture the user opens, cuts out its first tile and builds a
 * full-size pattern from that tile on the drawing board. The three steps hand their pictures on
 * through the panel's views: opening fills OrigImg, the search reads OrigImg and fills PattImg,
 * and the full pattern is built from PattImg. RawPatternFileName, stored on opening, names both
 * result files beside the opened picture. The search processes window messages while it runs, so
 * each step first tests ExtractorSearching and returns when a search is under way.
 */
#include "shell/boards/ExtractorHandlers.h"

#include "core/App.h"
#include "core/Format.h"
#include "core/Numbers.h"
#include "core/PatternKinds.h"
#include "core/panels/ExtractPanel.h"
#include "engine/boards/DrawingBoards.h"
#include "engine/boards/PatternExtractor.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/BitmapTransforms.h"
#include "engine/pictures/PictureFilters.h"
#include "platform/io/PictureFiles.h"
#include "shell/boards/SaveFileName.h"
#include "shell/patterns/KindSelection.h"
#include "shell/pictures/SourcePicture.h"

#include <QFileInfo>
#include <algorithm>

namespace tv {

namespace {

constexpr int kNoPictureText = 64; // Variables: "You first need to open an image to create a pattern"
constexpr int kTileSizeText = 114; // Variables: "Extracted pattern size"
constexpr int kNoPatternText = 115;
constexpr int kWidthText = 116;
constexpr int kHeightText = 117;
constexpr int kTooSmallText = 120; // Variables: "The picture is too small to search ..."

// Only the last extension is dropped: with "_pattern.png", "a/leaf.v2.jpg" becomes
// "a/leaf.v2_pattern.png".
QString withSuffix(const QString& rawPattern, const QString& suffix) {
    const QFileInfo info(rawPattern);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + suffix;
}

// The buttons are off while a search runs; "Create pattern" comes back only after a tile.
struct SearchGuard {
    App& app;
    explicit SearchGuard(App& a) : app(a) {
        app.boards.ExtractorSearching = true;
        setButtons(false);
    }
    // Being a destructor, this runs on every way out of the search, so a return without a tile
    // also gives the buttons back.
    ~SearchGuard() {
        app.boards.ExtractorSearching = false;
        setButtons(true);
    }
    void setButtons(bool on) {
        panels::ExtractPanelControls& f = app.form1.extract();
        f.OpenRawPatBtn.setEnabled(on);
        f.ExtractPatBtn.setEnabled(on);
        // The flag is read when the guard ends, so a search must set PatternExtracted before it
        // leaves for the button to come on.
        f.CreateNewPatBtn.setEnabled(on && app.boards.PatternExtracted);
    }
};

// The extractor's small views show their whole picture: shrunk to fit, never enlarged.
void showWhole(const Bitmap32& picture, ui::ImageView& view) {
    Bitmap32ToView(picture, view);
    double zoom = 100;
    // The zoom divides by the picture's sides, so an empty view keeps 100. A 400 x 400 picture in
    // a 200 x 100 view gives the smallest of 100, 50 and 25, which is 25 percent.
    if (view.width() > 0 && view.height() > 0 && !view.isEmpty())
        zoom = std::min({100.0, 100.0 * view.width() / view.picture().width(),
                         100.0 * view.height() / view.picture().height()});
    view.setZoom(zoom);
    view.setViewXY(0, 0);
}

// Declining to replace an existing file ends quietly without saving; the picture stays in its
// view. Only a failed write shows an error.
void savePng(App& app, const Bitmap32& picture, const QString& path) {
    if (!MayWriteFile(app, path)) return;
    QImage io;
    Bitmap32ToIO(picture, io);
    QString error;
    if (!io::writePicture(io, path, 100, &error))
        app.dialogs.error(QLatin1Char('"') + QFileInfo(path).fileName() +
                          QStringLiteral("\" could not be saved. (") + error + QLatin1Char(')'));
}

} // namespace

QString TileFileName(const QString& rawPattern) {
    return withSuffix(rawPattern, QStringLiteral("_pattern.png"));
}
QString FullPatternFileName(const QString& rawPattern) {
    return withSuffix(rawPattern, QStringLiteral("_scaled_pattern.png"));
}

void OpenRawPatternImage(App& app) {
    if (app.boards.ExtractorSearching) return;
    ui::FileDialogRequest request;
    request.filter = io::openPictureFilter();
    request.folder = app.folders.DesktopDir;
    const std::optional<QString> chosen = app.dialogs.openFile(request);
    if (!chosen || chosen->isEmpty()) return;
    Bitmap32 picture;
    QString error;
    if (!LoadImageToBitmap32(app, *chosen, picture, &error)) {
        // Cancelling the reading is the user's own choice, so it ends without a warning.
        if (error != io::kPictureReadCancelled) app.dialogs.warning(PictureReadMessage(app, *chosen, error));
        return;
    }
    // Stored only after the picture has loaded, so a failed opening leaves the old name together
    // with the old picture.
    app.shell.RawPatternFileName = *chosen;
    showWhole(picture, app.form1.extract().OrigImg);
}

// The search runs on a grey copy, first along a row for the tile's width and then down a column
// for its height. The tile itself is cut from the colour copy taken at the start.
void ExtractRawPattern(App& app) {
    panels::ExtractPanelControls& f = app.form1.extract();
    if (app.boards.ExtractorSearching || f.OrigImg.isEmpty()) return;
    Bitmap32 colour;
    ViewToBitmap32(f.OrigImg, colour);
    const int w = colour.width(), h = colour.height();
    if (w < kMinExtractSide || h < kMinExtractSide) {
        f.ExtractLbl4.setCaption(app.texts.variable(kTooSmallText));
        return;
    }
    Bitmap32 grey = colour;
    GrayBitmap32(grey);
    Bitmap32ToView(grey, f.OrigImg);

    SearchGuard guard(app);
    // Both bars are read once, before any messages are processed, so moving them during the search
    // does not give the two axes different settings.
    const PeriodSearch search{f.ScopeBar.position(), f.AccBar.position()};
    auto progress = [&](const QString& axis, int length, int offset) {
        Progress p;
        // This function is called after the enclosing lambda has returned, so axis, length and
        // offset are captured by value; references to them would dangle.
        p.readout = [&app, axis, length, offset](int shift) {
            // Each axis takes half of the percentage. With a width and height of 400, shift 200
            // reads 50% of the half, so 25% for X, and 75% for Y with its offset of 50.
            app.form1.extract().ExtractLbl4.setCaption(
                Format(QStringLiteral("%s=%d %s=%d [%d"),
                       {axis, shift,
                        app.texts.variable(axis == QLatin1String("X") ? kWidthText : kHeightText), shift,
                        Round(double(shift) / length * 50) + offset}) +
                QStringLiteral("%]"));
        };
        p.processMessages = [&app] { app.service.processMessages(); };
        return p;
    };
    // A result of zero or less means no period was found, and the height is then not searched at
    // all.
    const int px = FindRepeatPeriod(PictureRow(grey, 1), search, progress(QStringLiteral("X"), w, 0));
    if (px <= 0) {
        f.ExtractLbl4.setCaption(app.texts.variable(kNoPatternText));
        return;
    }
    // The column lies halfway across the tile width just found, so it is inside the first tile: a
    // width of 80 searches column 40.
    const int py =
        FindRepeatPeriod(PictureColumn(grey, px / 2), search, progress(QStringLiteral("Y"), h, 50));
    if (py <= 0) {
        f.ExtractLbl4.setCaption(app.texts.variable(kNoPatternText));
        return;
    }
    Bitmap32ToView(colour, f.OrigImg);
    const Bitmap32 tile = CopyPart(colour, 0, 0, px, py);
    showWhole(tile, f.PattImg);
    f.ExtractLbl4.setCaption(
        Format(QStringLiteral("%s: %d x %d pixels"), {app.texts.variable(kTileSizeText), px, py}));
    // Set while the guard is still alive, so that its destructor enables "Create pattern".
    app.boards.PatternExtracted = true;
    if (!app.shell.RawPatternFileName.isEmpty())
        savePng(app, tile, TileFileName(app.shell.RawPatternFileName));
}

// The source picture gives only its width and height here; the pixels come from the tile, and the
// grid sizes from the current mesh.
void CreateNewFullPattern(App& app) {
    MainWindow& f = app.form1;
    if (app.boards.ExtractorSearching || f.extract().PattImg.isEmpty()) return;
    const Bitmap32& source = app.bitmaps.SourceBmp;
    if (!app.flags.PictureLoaded || source.isEmpty()) {
        app.dialogs.information(app.texts.variable(kNoPictureText));
        return;
    }
    Bitmap32 tile;
    ViewToBitmap32(f.extract().PattImg, tile);
    FullPatternParams p;
    p.grey = f.extract().CBGrayscale.checked();
    p.autoCorrect = f.extract().CBAutoCorrect.checked();
    p.outlines = f.extract().CBOutline.checked();
    p.amount = f.extract().ExtractAmountBar.position();
    p.sourceWidth = source.width();
    p.sourceHeight = source.height();
    p.gridCols = app.mesh.GridCols;
    p.gridRows = app.mesh.GridRows;
    p.cellSize = app.mesh.GridCellSize;
    const Bitmap32 full = BuildFullPattern(tile, p);
    // An empty result leaves the board, the visible panels and the active tab as they were.
    if (full.isEmpty()) return;

    ShowBoardInView(app, full, f.DrawImg);
    f.DrawImg.setVisible(true);
    f.ManuImg.setVisible(false);
    f.TilePanel.setVisible(false);
    if (!app.shell.RawPatternFileName.isEmpty())
        savePng(app, full, FullPatternFileName(app.shell.RawPatternFileName));
    if (f.extract().CBStartFreeDraw.checked()) {
        // The list is set first because SelectType is handed this box as the control that changed.
        f.PatternBox.setItemIndex(KindIndex(Kind::FreeDrawing));
        SelectType(app, &f.PatternBox);
        ShowBoardInView(app, full, f.DrawImg); // the kind selection cleared the board
    }
    f.TabDraw.setTabVisible(true);
    f.PageControl0.setActivePage(f.TabDraw);
}

// The handlers hold app by reference, so it must outlive the buttons.
void WireExtractor(App& app) {
    panels::ExtractPanelControls& f = app.form1.extract();
    f.OpenRawPatBtn.OnClick = [&app](ui::Control&) { OpenRawPatternImage(app); };
    f.ExtractPatBtn.OnClick = [&app](ui::Control&) { ExtractRawPattern(app); };
    f.CreateNewPatBtn.OnClick = [&app](ui::Control&) { CreateNewFullPattern(app); };
}

} // namespace tv
