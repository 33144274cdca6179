/*
 * Ties the controls of the tile panel to the drawing of the tile board and to the start of a
 * mosaic. WireTruchetPanel installs the handlers. Those that draw change app.tiles.Board and copy
 * it to TileViewer32, and those that want a new mosaic call the createMosaic hook, which Busy
 * holds back while a run is under way. Mouse moves over the viewer add points to the same board
 * while TilePenDown is set, and StrokeContinues tells whether the next point joins the one before
 * it.
 */
#include "generators/tiles/TruchetPanel.h"

#include "core/App.h"
#include "core/FlagGuard.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/PictureReading.h"
#include "generators/tiles/TileControls.h"
#include "generators/tiles/TileDrawboard.h"
#include "platform/io/PictureFiles.h"

#include <cmath>

namespace tv {

namespace {

constexpr int kTileStoreFull = 0; // status panel of the message

// Does nothing while no hook is set. Only RandomizeTruchet names a sender; the other callers leave
// it null.
void createMosaic(App& app, const ui::Control* sender = nullptr) {
    if (app.hooks.createMosaic) app.hooks.createMosaic(sender);
}

// The Truchet and Tsuro handlers start nothing while a run is busy or without a picture.
bool idleWithPicture(const App& app) {
    return !app.flags.Busy && app.flags.PictureLoaded && app.bitmaps.SourceBmp.width() > 0;
}

bool manualChosen(const App& app) {
    return app.form1.RBTruchet1.checked();
}

int strokeType(const MainWindow& f) {
    // The 8 button is asked first, then 4; 2 is what remains when neither is checked.
    return f.RBTr8x.checked() ? 8 : f.RBTr4x.checked() ? 4 : 2;
}

void showBoard(App& app) {
    Bitmap32ToView(app.tiles.Board, app.form1.TileViewer32);
}

// A board is drawn with the window answering: Busy keeps the panel's handlers from starting
// another on the same bitmap meanwhile. False when it was refused (the previous board stays).
bool buildBoard(App& app, bool manual) {
    // The guard lasts only for this function, so it has ended before a caller goes on to
    // createMosaic.
    FlagGuard busy(app.flags.Busy);
    return manual ? CreateManualTruchetPattern(app) : CreateTruchetPattern(app);
}

void clearPreview(App& app) {
    // At least 1 x 1, so that a control of zero width or height still gives a bitmap with a pixel.
    Bitmap32 white(std::max(1, app.form1.TruchetTile32.width()),
                   std::max(1, app.form1.TruchetTile32.height()));
    Bitmap32ToView(white, app.form1.TruchetTile32);
}

void recordPoint(App& app, const ui::MouseEvent& mouse) {
    MainWindow& f = app.form1;
    TileState& tiles = app.tiles;
    // Rounded down before the cast: a bare int() would turn -0.4 into 0 and count a point just
    // left of the board as column 0, while floor gives -1, which is off the board.
    const int x = int(std::floor(f.TileViewer32.toPictureX(mouse.x)));
    const int y = int(std::floor(f.TileViewer32.toPictureY(mouse.y)));
    if (!tiles.Board.contains(x, y)) {
        // Off the board: nothing recorded, and the stroke starts anew when it comes back.
        app.flags.StrokeContinues = false;
        return;
    }
    if (!DrawTileStroke(tiles, app.flags.StrokeContinues, strokeType(f), f.SpinEdit3.value(), x, y)) {
        f.StatusBar.setPanelText(kTileStoreFull + 1,
                                 QStringLiteral(" The tile drawing is full (25,000 points)"));
        return;
    }
    showBoard(app);
}

} // namespace

void CreateTsuro(App& app) {
    MainWindow& f = app.form1;
    // The captions follow the sliders even when the checks below end the handler.
    f.TsuroLbl1.setCaption(QString::number(f.TsuroSizeBar.position()));
    f.TsuroLbl2.setCaption(QString::number(f.TsuroAmountBar.position()));
    if (!idleWithPicture(app) || !f.CBAutomatic.checked()) return;
    // Stays true when neither RBTruchet1 nor RBTruchet2 is checked: no board is built here then,
    // and the mosaic starts all the same.
    bool made = true;
    if (f.RBTruchet2.checked() || manualChosen(app)) made = buildBoard(app, manualChosen(app));
    f.TruchetBaseImg.setVisible(!f.RBTruchet2.checked());
    if (made) createMosaic(app);
}

void SubmitTsuroPattern(App& app) {
    if (!idleWithPicture(app)) return;
    // Only the manual pattern is rebuilt here; a refused board ends the handler before the mosaic
    // is started.
    if (manualChosen(app) && !buildBoard(app, true)) return;
    createMosaic(app);
}

void ClearTruchet(App& app) {
    MainWindow& f = app.form1;
    clearPreview(app);
    // Has to come before the last line: PrepareManualTruchet hides TruchetBaseImg, and this
    // handler ends with it visible.
    if (manualChosen(app)) PrepareManualTruchet(app);
    f.RBMixedTr.setEnabled(f.RBTruchet3.checked());
    f.RBLinesTr.setEnabled(f.RBTruchet3.checked());
    f.TruchetBaseImg.setVisible(true);
}

void RandomizeTruchet(App& app) {
    if (app.flags.Busy || manualChosen(app)) return;
    createMosaic(app, &app.form1.RandomTsBtn);
}

void PrepareManualTruchet(App& app) {
    MainWindow& f = app.form1;
    // The line count and the erase button lead here in every mode, so outside the manual one
    // neither the board nor the tabs are touched.
    if (!manualChosen(app)) return;
    PrepareTileDrawboard(app.tiles, f.TruchetLines.value(), app.engine.DpiScale);
    // The grid goes into the board's own pixels, so it is drawn after the board has been prepared
    // and before it is shown.
    DrawTileGrid(app.tiles.Board, f.TruchetLines.value(), f.CBShowGrid.checked());
    showBoard(app);
    f.TruchetBaseImg.setVisible(false);
    f.TabDraw.setTabVisible(true);
    f.DrawImg.setVisible(false);
    f.ManuImg.setVisible(false);
    f.TilePanel.setVisible(true);
    f.PageControl0.setActivePage(f.TabDraw);
}

void EraseTruchetTile(App& app) {
    app.tiles.Board.fill(Pixel32(0xFFFFFFFFu));
    // Pixels and stored points are cleared together, so that no stored stroke outlives the picture
    // of it.
    app.tiles.TileStrokes.clear();
    PrepareManualTruchet(app);
    // Outside manual mode PrepareManualTruchet returns at once, so the white board gets its grid
    // and is shown from here.
    DrawTileGrid(app.tiles.Board, app.form1.TruchetLines.value(), app.form1.CBShowGrid.checked());
    showBoard(app);
}

void ShowTileGrid(App& app) {
    DrawTileGrid(app.tiles.Board, app.form1.TruchetLines.value(), app.form1.CBShowGrid.checked());
    showBoard(app);
}

void OpenTruchetFile(App& app) {
    MainWindow& f = app.form1;
    ui::FileDialogRequest request;
    request.title = f.LoadTruchetMenu.caption();
    request.folder = app.folders.DesktopDir;
    request.filter = io::openPictureFilter();
    const std::optional<QString> file = app.dialogs.openFile(request);
    if (file) LoadTruchetTileFile(app, *file);
}

bool LoadTruchetTileFile(App& app, const QString& fileName) {
    MainWindow& f = app.form1;
    // Read as the source picture is: off the user-interface thread, with progress and Cancel.
    PictureFileRead read = ReadPictureFile(app, fileName);
    // A cancelled read ends without a message; only a failed one opens the error dialog.
    if (read.cancelled) return false;
    if (read.image.isNull()) {
        app.dialogs.error(PictureReadMessage(app, fileName, read.error));
        return false;
    }
    const Bitmap32 picture = Bitmap32From24(read.image);
    // Lets go of the 24-bit image before the tracing, since only the 32-bit copy is used from here
    // on.
    read.image = QImage();
    // A file can be loaded before anything was drawn, and the tracing needs a board to be placed
    // on.
    if (app.tiles.Board.isEmpty())
        PrepareTileDrawboard(app.tiles, f.TruchetLines.value(), app.engine.DpiScale);
    const Bitmap32 preview = PlaceTileTracing(app.tiles.Board, picture, f.TsuroSizeBar.position());
    showBoard(app);
    Bitmap32ToView(preview, f.TruchetTile32);
    f.TruchetBaseImg.setVisible(true);
    return true;
}

// The handlers hold app by reference, so it has to outlive the controls they are attached to.
void WireTruchetPanel(App& app) {
    MainWindow& f = app.form1;
    // The shapes of the random pattern apply only to it ("Tsuro patterns" is chosen at start).
    f.RBMixedTr.setEnabled(f.RBTruchet3.checked());
    f.RBLinesTr.setEnabled(f.RBTruchet3.checked());
    for (ui::TrackBar* bar : {&f.TsuroSizeBar, &f.TsuroAmountBar})
        bar->OnChange = [&app](ui::Control&) { CreateTsuro(app); };
    f.RBTruchet2.OnClick = [&app](ui::Control&) { CreateTsuro(app); };
    for (ui::Button* button : {&f.SubmitTsBtn, &f.SubmitTsBtn2})
        button->OnClick = [&app](ui::Control&) { SubmitTsuroPattern(app); };
    f.ClearTsBtn.OnClick = [&app](ui::Control&) { ClearTruchet(app); };
    for (ui::RadioButton* radio : {&f.RBTruchet3, &f.RBTruchet4, &f.RBMixedTr, &f.RBLinesTr})
        radio->OnClick = [&app](ui::Control&) { ClearTruchet(app); };
    f.RandomTsBtn.OnClick = [&app](ui::Control&) { RandomizeTruchet(app); };
    f.TruchetLines.OnChange = [&app](ui::Control&) { PrepareManualTruchet(app); };
    f.RBTruchet1.OnClick = [&app](ui::Control&) { PrepareManualTruchet(app); };
    f.EraseTileBtn.OnClick = [&app](ui::Control&) { EraseTruchetTile(app); };
    f.CBShowGrid.OnClick = [&app](ui::Control&) { ShowTileGrid(app); };
    f.LoadTruchetMenu.OnClick = [&app](ui::MenuItem&) { OpenTruchetFile(app); };

    f.TileViewer32.OnMouseDown = [&app](ui::Control&, const ui::MouseEvent&) {
        // A press only readies the pen; points are recorded from the first move on.
        app.tiles.TilePenDown = true;
    };
    f.TileViewer32.OnMouseMove = [&app](ui::Control&, const ui::MouseEvent& mouse) {
        if (app.tiles.TilePenDown) recordPoint(app, mouse);
    };
    // Shared by the viewer and the panel around it, so that letting go beside the board lifts the
    // pen too.
    auto penUp = [&app](ui::Control&, const ui::MouseEvent&) {
        app.flags.StrokeContinues = false;
        app.tiles.TilePenDown = false;
    };
    f.TileViewer32.OnMouseUp = penUp;
    f.TilePanel.OnMouseUp = penUp;
    f.TilePanel.OnMouseDown = [&app](ui::Control&, const ui::MouseEvent&) { app.tiles.TilePenDown = true; };
    // The panel only hears the mouse outside the board view.
    f.TilePanel.OnMouseMove = [&app](ui::Control&, const ui::MouseEvent&) {
        app.flags.StrokeContinues = false;
    };
    // Ends the stroke but not the pen: a drag that leaves the board and comes back draws on,
    // without a line across the gap.
    auto breakStroke = [&app](ui::Control&) { app.flags.StrokeContinues = false; };
    f.TileViewer32.OnMouseEnter = breakStroke;
    f.TileViewer32.OnMouseLeave = breakStroke;
    f.TilePanel.OnMouseEnter = breakStroke;
}

} // namespace tv
