/*
 * Turns mouse strokes on two drawing views into a tile picture and the tile into a pattern. A
 * press sets the pens and the Stroking flag, moves draw on BoardBmp and record their points, and
 * the release ends the stroke and calls SubmitkaleBitmap(), which extracts the grid from a copy of
 * TileBmp and shows it. Both views share the two bitmaps, the stroke stores and the stroke flags,
 * so only one stroke can be under way. Erasing clears the stores and makes the board anew, sized
 * by the mesh or by the view. WireDrawingBoards() ties all this to controls, hooks and generators.
 */
#include "shell/boards/DrawingBoardHandlers.h"

#include "core/App.h"
#include "core/FlagGuard.h"
#include "core/Numbers.h"
#include "core/PatternKinds.h"
#include "engine/boards/DrawingBoards.h"
#include "engine/boards/ExtractDrawGrid32.h"
#include "engine/boards/GeometryControls.h"
#include "engine/boards/KaleidoscopeControls.h"
#include "engine/boards/ManualPatternControls.h"
#include "engine/boards/PatternPicture.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/ZoomToFit.h"
#include "engine/progress/ProgramProgress.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/io/PictureFiles.h"
#include "shell/boards/SaveFileName.h"
#include "shell/patterns/PatternCreation.h"
#include "shell/pictures/SourcePicture.h"
#include "shell/startup/ProgramLife.h"

#include <QFileInfo>

namespace tv {

namespace {

constexpr int kSaveLinesTitle = 105; // Interface: "Save drawn lines to file"
constexpr int kStrokeFullText = 118; // Variables: the drawing holds as many points as it can
// The name is the key by which showGuideLayer() finds its layer again, so a second erase replaces
// the guide instead of stacking another.
const QString kGuideLayer = QStringLiteral("ManualGuideLayer");

// DrawImg also shows the geometry preview, so its mouse handlers ask this first and leave other
// kinds alone.
bool drawingKind(const App& app) {
    const int kind = app.shell.PatternKind;
    return kind == KindIndex(Kind::Kaleidoscope) || kind == KindIndex(Kind::FreeDrawing);
}

// Records a point in both stores; false (with the status shown once per stroke) when full.
bool recordPoint(App& app, QPoint drawn, QPoint stroke, bool joined) {
    // The stroke store is asked first because it is the one that can refuse; a refused point does
    // not reach the other store.
    BoardState& b = app.boards;
    if (!b.strokes.addStrokePoint(stroke.x(), stroke.y(), joined)) {
        if (!b.StrokeFullShown)
            app.form1.StatusBar.setPanelText(1, QStringLiteral(" ") + app.texts.variable(kStrokeFullText));
        b.StrokeFullShown = true;
        return false;
    }
    b.strokes.addPoint(drawn.x(), drawn.y());
    return true;
}

void startStroke(App& app, ui::ImageView& view, const ui::MouseEvent& mouse) {
    Bitmap32& board = app.bitmaps.BoardBmp;
    const int width = app.form1.LineSpin.value();
    Canvas(board).setPenWidth(width);
    Canvas(app.bitmaps.TileBmp).setPenWidth(width);
    const QPoint p = BoardPointUnderMouse(view, mouse);
    // The Canvas is a temporary, so pen width and position have to stay with the bitmap:
    // ManualMouseMove() draws with lineTo() from the position set here or by the move before.
    Canvas(board).moveTo(p.x(), p.y());
    ShowBoardInView(app, board, view);
    // The view now shows the board: the moves of the stroke copy only what they draw.
    app.boards.BoardViewPicture = view.picture().cacheKey();
    app.flags.Stroking = true;
    app.boards.StrokeFullShown = false;
}

// The pixels a line from a to b of the given pen width may touch.
QRect segmentArea(QPoint a, QPoint b, int penWidth) {
    // Half the pen plus two pixels on each side: a pen of 5 gives 5 / 2 + 2 = 4. Normalizing is
    // needed because a line drawn leftwards or upwards gives a rectangle of negative size.
    const int pad = penWidth / 2 + 2;
    return QRect(a, b).normalized().adjusted(-pad, -pad, pad, pad);
}

// The light grey guide square of the manual board, on a transparent layer of the board's size.
QImage manualGuide(int b) {
    QImage layer(b, b, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    // The square runs from 20 to 80 percent of the board: a side of 200 gives 40 and 160.
    // ManualMouseUp() cuts the tile with the same fractions, so change both together.
    const int lo = Round(0.2 * b), hi = Round(0.8 * b);
    const QRgb grey = qRgb(192, 192, 192);
    auto set = [&](int x, int y) {
        // On a very small board the far side falls outside: a side of 1 rounds hi to 1, while 0 is
        // the only valid pixel.
        if (x >= 0 && y >= 0 && x < b && y < b) layer.setPixel(x, y, grey);
    };
    // Four sides, each without its end pixel, as lines are drawn.
    for (int t = lo; t < hi; ++t) {
        set(t, lo);
        set(hi, t);
        set(hi - (t - lo), hi);
        set(lo, hi - (t - lo));
    }
    return layer;
}

void showGuideLayer(ui::ImageView& view, int b) {
    auto& layers = view.layers();
    auto it = std::find_if(layers.begin(), layers.end(),
                           [](const ui::ImageLayer& l) { return l.name == kGuideLayer; });
    if (it == layers.end()) {
        layers.push_back(ui::ImageLayer{kGuideLayer, {}, 0, 0, 1.0, true});
        // push_back() may move the elements, which makes the old iterator invalid, so it is taken
        // anew.
        it = layers.end() - 1;
    }
    it->image = manualGuide(b);
    it->x = it->y = 0;
    view.layersChanged();
}

} // namespace

// The result may lie outside the picture; the move handlers check it against the board before they
// use it.
QPoint BoardPointUnderMouse(const ui::ImageView& view, const ui::MouseEvent& mouse) {
    return QPoint(Round(view.toPictureX(mouse.x)), Round(view.toPictureY(mouse.y)));
}

void ImageMouseDown(App& app, const ui::MouseEvent& mouse) {
    // Submitting is set while SubmitkaleBitmap() extracts the grid; a press that arrives in that
    // time starts no stroke.
    if (!app.flags.PictureLoaded || !drawingKind(app) || app.boards.Submitting) return;
    if (app.bitmaps.BoardBmp.isEmpty()) return;
    app.flags.Stroking = false;
    startStroke(app, app.form1.DrawImg, mouse);
    // This has to follow startStroke(), which sets the Stroking flag that the preparation depends
    // on. Free drawing skips the block and so keeps the points of its earlier strokes.
    if (app.shell.PatternKind == KindIndex(Kind::Kaleidoscope)) {
        PrepareDrawingBoards(app); // sizes only while stroking
        app.boards.strokes.clearStroke();
    }
}

void ImageMouseMove(App& app, const ui::MouseEvent& mouse) {
    if (!app.flags.Stroking || !drawingKind(app)) return;
    Bitmap32& board = app.bitmaps.BoardBmp;
    MainWindow& f = app.form1;
    BoardState& b = app.boards;
    const QPoint c = BoardPointUnderMouse(f.DrawImg, mouse);
    // A point outside is dropped and LastImages stays, so a pointer that comes back is joined by a
    // straight line to its last place inside.
    if (!board.contains(c.x(), c.y())) return;
    // Nothing is drawn once the store is full, so the board shows no line that a replay would
    // lack. The call is made for its status text.
    if (b.strokes.strokeFull()) {
        recordPoint(app, c, c, false);
        return;
    }
    Canvas canvas(board);
    canvas.setPenWidth(f.SpinEdit3.value());
    std::vector<LiveImage> images;
    if (app.shell.PatternKind == KindIndex(Kind::Kaleidoscope))
        images = LiveKaleidoscopeImages(c, board.width(), board.height(), app.mesh.BoardCentreX,
                                        app.mesh.BoardCentreY, MirrorsOf(app), f.CBDrawColours.checked());
    else
        images = {{c, kBlack}};
    QRect changed;
    // The first move of a stroke has nothing to join and only sets the starting points. The counts
    // differ when the mirrors changed in between, say from 6 images to 8, and then no line is
    // drawn either.
    if (app.flags.StrokeContinues && b.LastImages.size() == images.size()) {
        for (std::size_t i = 0; i < images.size(); ++i) {
            canvas.setPenColor(images[i].colour);
            canvas.moveTo(b.LastImages[i].x(), b.LastImages[i].y());
            canvas.lineTo(images[i].point.x(), images[i].point.y());
            changed |= segmentArea(b.LastImages[i], images[i].point, f.SpinEdit3.value());
        }
    }
    // Replaced also when nothing was drawn, so that the next move has a start for each image.
    b.LastImages.clear();
    for (const LiveImage& image : images)
        b.LastImages.push_back(image.point);
    b.LastPoint = c;
    app.flags.StrokeContinues = true;
    ShowBoardPart(app, board, f.DrawImg, changed);
    // The replay joins every point to the one before it, also across strokes.
    recordPoint(app, c, c, b.strokes.StrokeCount() > 0);
}

void ImageMouseUp(App& app) {
    if (!app.flags.PictureLoaded || !drawingKind(app) || !app.flags.Stroking) return;
    // Stays disabled until SubmitkaleBitmap() has the new grid and enables it again.
    app.form1.UpdateBtn.setEnabled(false);
    // Cleared before the long work below, so a move that arrives meanwhile draws nothing.
    app.flags.Stroking = false;
    app.flags.StrokeContinues = false;
    DrawKaleidoscopeStroke(app);
    SubmitkaleBitmap(app);
}

void ManualMouseDown(App& app, const ui::MouseEvent& mouse) {
    // Cleared before the checks, so that a refused press also ends a stroke whose release never
    // came.
    app.flags.Stroking = false;
    if (!app.flags.PictureLoaded || app.boards.ManualBoardWidth <= 0 || app.boards.Submitting) return;
    if (app.bitmaps.BoardBmp.isEmpty()) return;
    startStroke(app, app.form1.ManuImg, mouse);
}

void ManualMouseMove(App& app, const ui::MouseEvent& mouse) {
    if (!app.flags.PictureLoaded || !app.flags.Stroking) return;
    BoardState& b = app.boards;
    MainWindow& f = app.form1;
    Bitmap32& board = app.bitmaps.BoardBmp;
    const int side = b.ManualBoardWidth;
    const QPoint m = BoardPointUnderMouse(f.ManuImg, mouse);
    // The board is a square of this side, so a side of 300 allows 0 to 299 in both directions.
    if (side <= 0 || m.x() < 0 || m.y() < 0 || m.x() >= side || m.y() >= side) return;
    if (b.strokes.strokeFull()) {
        recordPoint(app, m, m, false);
        return;
    }
    // One mouse point gives two: p.board is where the line is drawn, p.tile is what the stroke
    // store records. p.joined tells whether a line leads there from the point before.
    const ManualPoint p =
        MapManualPoint(m, side, f.CBSeamless.checked(), b.LastPoint, app.flags.StrokeContinues);
    Canvas canvas(board);
    canvas.setPenWidth(f.SpinEdit3.value());
    QRect changed;
    // A joined point needs no moveTo(), since the canvas still stands at the point before. An
    // unjoined one only moves the position, and the changed area stays empty.
    if (p.joined) {
        canvas.setPenColor(kBlack);
        canvas.lineTo(p.board.x(), p.board.y());
        changed = segmentArea(b.LastPoint, p.board, f.SpinEdit3.value());
    } else {
        canvas.moveTo(p.board.x(), p.board.y());
    }
    // The mapped point is kept, not the mouse point, because the next line starts where this one
    // ended on the board.
    b.LastPoint = p.board;
    ShowBoardPart(app, board, f.ManuImg, changed);
    recordPoint(app, p.board, p.tile, p.joined);
    app.flags.StrokeContinues = true;
}

void ManualMouseUp(App& app) {
    if (!app.flags.PictureLoaded || !app.flags.Stroking) return;
    const int side = app.boards.ManualBoardWidth;
    app.form1.UpdateBtn.setEnabled(false);
    app.flags.Stroking = false;
    app.flags.StrokeContinues = false;
    // The tile is the inside of the guide square.
    const int from = Round(0.2 * side + 1), to = Round(0.8 * side - 1);
    // With a side of 200 the copy runs from 41 up to 159, which is 118 pixels, and the size is
    // Round(120 - 2) = 118 too.
    const int size = Round(0.6 * side - 2);
    Bitmap32& tile = app.bitmaps.TileBmp;
    // A tiny board gives a negative size: a side of 2 gives Round(-0.8) = -1. The tile then
    // becomes empty and the copy is skipped.
    tile.setSize(std::max(0, size), std::max(0, size));
    if (!tile.isEmpty())
        Canvas(tile).copyRect(QRect(0, 0, to - from, to - from), app.bitmaps.BoardBmp,
                              QRect(from, from, to - from, to - from));
    SubmitkaleBitmap(app);
}

void EraseKaleidoscope(App& app) {
    // The strokes are dropped even when the mesh has no size yet and no board can be made.
    app.boards.strokes.clearAll();
    const MeshTables& m = app.mesh;
    if (m.BoardWidth <= 0 || m.BoardHeight <= 0) return;
    WorkBitmaps& bm = app.bitmaps;
    bm.BoardBmp.setSize(m.BoardWidth, m.BoardHeight);
    Canvas board(bm.BoardBmp);
    board.setBrush(kWhite);
    board.setPenColor(kWhite);
    board.rectangle(0, 0, m.BoardWidth, m.BoardHeight);
    bm.TileBmp.assign(bm.BoardBmp);
    // Without a sender the check boxes decide and the view is not refreshed there; the board is
    // shown once, below.
    if (ShowPictureAreaChecked(app)) CreatePictureArea(app, nullptr);
    MainWindow& f = app.form1;
    ShowBoardInView(app, bm.BoardBmp, f.DrawImg);
    f.PageControl0.setActivePage(f.TabDraw);
}

void EraseManual(App& app) {
    app.boards.strokes.clearAll();
    const MeshTables& m = app.mesh;
    if (m.BoardWidth <= 0 || m.BoardHeight <= 0) return;
    MainWindow& f = app.form1;
    // The board is square and takes the shorter side: a view of 640 x 480 gives 480.
    const int side = std::min(f.ManuImg.width(), f.ManuImg.height());
    BoardState& b = app.boards;
    // Stored before the test, because a width of 0 is what tells the resize handler that the board
    // is still to be made.
    b.ManualBoardWidth = b.ManualBoardHeight = std::max(0, side);
    if (side <= 0) return; // the view is not laid out yet; its first size makes the board
    WorkBitmaps& bm = app.bitmaps;
    bm.BoardBmp.setSize(side, side);
    Canvas(bm.BoardBmp).setBrush(kWhite);
    bm.TileBmp.assign(bm.BoardBmp);
    Canvas tile(bm.TileBmp);
    tile.setBrush(kWhite);
    tile.setPenColor(kWhite);
    ShowBoardInView(app, bm.BoardBmp, f.ManuImg);
    f.PageControl0.setActivePage(f.TabDraw);
    // The guide is a layer of the view and not part of BoardBmp, so it never gets into the tile
    // cut from the board.
    showGuideLayer(f.ManuImg, side);
}

void CreatePictureArea(App& app, const ui::Control* sender) {
    MainWindow& f = app.form1;
    if (!app.flags.PictureLoaded || app.bitmaps.BoardBmp.isEmpty()) return;
    bool show = ShowPictureAreaChecked(app);
    // There are two check boxes for one setting; the one just clicked decides, whatever the
    // general answer above was.
    if (sender == &f.CBShowPictArea) show = f.CBShowPictArea.checked();
    if (sender == &f.CBShowPictArea2) show = f.CBShowPictArea2.checked();
    Canvas canvas(app.bitmaps.BoardBmp);
    canvas.setPenWidth(3);
    DrawPictureArea(app, show);
    // Puts the pen back to the chosen line width, since the 3 was meant for the picture area only.
    canvas.setPenWidth(f.LineSpin.value());
    canvas.setPenColor(kWhite);
    // A click shows the change at once; the erase shows the board itself.
    if (sender && drawingKind(app)) ShowBoardInView(app, app.bitmaps.BoardBmp, f.DrawImg);
}

void SubmitkaleBitmap(App& app) {
    MainWindow& f = app.form1;
    WorkBitmaps& bm = app.bitmaps;
    // The choice is saved first, because the next line may clear the check box.
    app.flags.SavedWireFrame = f.CBMeshOnly.checked();
    if (app.flags.PictureLoaded) f.CBMeshOnly.setChecked(false);
    // The extraction works on ResultBmp, so the drawn tile stays as it is for saving.
    bm.ResultBmp.assign(bm.TileBmp);
    {
        // The guard and the progress live only in this block, so both are gone before the result
        // is shown and a mosaic may start.
        FlagGuard guard(app.boards.Submitting);
        Progress progress = ProgramProgress(app);
        ExtractDrawGrid32(app.mesh, app.random, app.flags, bm.ResultBmp, float(f.ColorSpin.value()), progress);
    }
    Bitmap32ToView(bm.ResultBmp, f.Viewer);
    if (app.flags.PictureLoaded) {
        f.UpdateBtn.setEnabled(true);
        // The update button is passed as the sender, as though it had been clicked.
        if (f.CBAutomatic.checked()) CreateMosaic(app, &f.UpdateBtn);
    }
    ZoomToFit(app);
}

void FreeDensBarChange(App& app) {
    ProgramFlags& fl = app.flags;
    // Busy is held while the pattern is made, so a bar that changes during that work does not
    // start it again. Changes before the form is active are ignored too.
    if (fl.Busy || !fl.FormActivated) return;
    MainWindow& f = app.form1;
    f.Label70.setCaption(QString::number(f.FreeDensBar.position()));
    f.Label72.setCaption(QString::number(f.FreeSizeBar.position()));
    {
        FlagGuard guard(fl.Busy);
        CreateManualPattern(app);
    }
    f.PageControl0.setActivePageIndex(0);
}

void OpenPatternImage(App& app) {
    ui::FileDialogRequest request;
    request.filter = io::openPictureFilter();
    request.folder = app.folders.DesktopDir;
    const std::optional<QString> chosen = app.dialogs.openFile(request);
    // A cancelled dialog leaves the pattern file chosen before in place.
    if (!chosen || chosen->isEmpty()) return;
    // PlacePatternOnBoard() is given no file name, so the choice has to be stored before the call.
    // It stays stored when reading fails.
    app.shell.PatternImageFileName = *chosen;
    QString error;
    if (!PlacePatternOnBoard(app, &error)) app.dialogs.warning(PictureReadMessage(app, *chosen, error));
}

void LoadFreemask(App& app) {
    const ui::ListBox& gallery = app.form1.FreeMask;
    const int index = gallery.itemIndex();
    // A double click with no entry selected gives a negative index.
    if (index < 0 || index >= gallery.count()) return;
    // Only a file of the patterns folder itself.
    const QString path =
        app.folders.PatternDir + QLatin1Char('/') + QFileInfo(gallery.items()[index]).fileName();
    QString error;
    // A read the user cancelled is no failure and gets no warning.
    if (!PictureOnTileBoard(app, path, false, &error) && error != io::kPictureReadCancelled)
        app.dialogs.warning(PictureReadMessage(app, path, error));
}

void SaveDrawnLines(App& app) {
    const Bitmap32& tile = app.bitmaps.TileBmp;
    ui::FileDialogRequest request;
    request.title = app.texts.interface(kSaveLinesTitle);
    request.filter = QStringLiteral("All patterns files (*.jpg)");
    request.folder = app.folders.PatternDir;
    request.defaultExt = QStringLiteral("jpg");
    const std::optional<QString> chosen = app.dialogs.saveFile(request);
    if (!chosen) return;
    const std::optional<QString> path = ConfirmedSaveName(app, *chosen, QStringLiteral("jpg"));
    if (!path) return;
    QImage io;
    Bitmap32ToIO(tile, io);
    // This preset text is the reason shown for an empty tile, because the test below then stops
    // before writePicture() is called.
    QString error = QStringLiteral("the drawing board is empty");
    if (tile.isEmpty() || !io::writePicture(io, *path, 100, &error)) {
        app.dialogs.error(QLatin1Char('"') + QFileInfo(*path).fileName() +
                          QStringLiteral("\" could not be saved. (") + error + QLatin1Char(')'));
        return;
    }
    // The gallery lists the patterns folder, so it is filled again to show a file just saved
    // there.
    FillGallery(app.form1.FreeMask, app.folders.PatternDir, true);
}

void ReplayDrawnPoints(App& app) {
    StrokeStores& s = app.boards.strokes;
    // The store is restored from its own recorded points and the stroke is then drawn from them,
    // with no mouse involved.
    s.restore(s.StrokePoints());
    DrawKaleidoscopeStroke(app);
}

void WireDrawingBoards(App& app) {
    // The handlers below hold app by reference, so app must outlive the controls, hooks and
    // generators that keep them.
    MainWindow& f = app.form1;
    f.DrawImg.OnMouseDown = [&app](ui::Control&, const ui::MouseEvent& m) { ImageMouseDown(app, m); };
    f.DrawImg.OnMouseMove = [&app](ui::Control&, const ui::MouseEvent& m) { ImageMouseMove(app, m); };
    f.DrawImg.OnMouseUp = [&app](ui::Control&, const ui::MouseEvent&) { ImageMouseUp(app); };
    f.ManuImg.OnMouseDown = [&app](ui::Control&, const ui::MouseEvent& m) { ManualMouseDown(app, m); };
    f.ManuImg.OnMouseMove = [&app](ui::Control&, const ui::MouseEvent& m) { ManualMouseMove(app, m); };
    f.ManuImg.OnMouseUp = [&app](ui::Control&, const ui::MouseEvent&) { ManualMouseUp(app); };
    // The geometry preview is drawn at the view's size, so it follows the view; a picture put on
    // the view since (the extractor's full pattern) stays.
    f.DrawImg.OnResize = [&app](ui::Control&) {
        // Three conditions must hold for a new preview; in every other case the board already
        // shown is fitted to the new size.
        if (app.shell.PatternKind == KindIndex(Kind::GeometryGenerator) && app.flags.FormActivated &&
            DrawingViewShowsPreview(app))
            PreviewGeometry(app);
        else
            RefitBoardView(app, app.form1.DrawImg);
    };
    // The manual board is made to the view's size: before the view had one there was none.
    f.ManuImg.OnResize = [&app](ui::Control&) {
        // Only a missing board is made here. Once it has a width, resizing the view does not erase
        // the drawing.
        if (app.boards.ManualBoardWidth <= 0 && app.flags.PictureLoaded &&
            app.shell.PatternKind == KindIndex(Kind::ManualPattern))
            EraseManual(app);
    };

    // The three buttons share one handler; the manual board has its own because its size comes
    // from the view.
    for (ui::Button* erase : {&f.EraseBtn, &f.EraseBtn3, &f.ResetBtn3})
        erase->OnClick = [&app](ui::Control&) { EraseKaleidoscope(app); };
    f.EraseBtn2.OnClick = [&app](ui::Control&) { EraseManual(app); };
    f.CBShowPictArea.OnClick = [&app](ui::Control& sender) { CreatePictureArea(app, &sender); };
    f.CBShowPictArea2.OnClick = [&app](ui::Control& sender) { CreatePictureArea(app, &sender); };
    f.FreeDensBar.OnChange = [&app](ui::Control&) { FreeDensBarChange(app); };
    f.FreeSizeBar.OnChange = [&app](ui::Control&) { FreeDensBarChange(app); };
    f.FreeGeomBox.OnChange = [&app](ui::Control&) { FreeDensBarChange(app); };
    f.OpenPatBtn.OnClick = [&app](ui::Control&) { OpenPatternImage(app); };
    f.LoadPatternMenu.OnClick = [&app](ui::MenuItem&) { OpenPatternImage(app); };
    f.FreeMask.OnDblClick = [&app](ui::Control&) { LoadFreemask(app); };
    f.Savefreedrawing1.OnClick = [&app](ui::MenuItem&) { SaveDrawnLines(app); };

    app.hooks.eraseKaleidoscope = [&app] { EraseKaleidoscope(app); };
    app.hooks.eraseManual = [&app] { EraseManual(app); };
    app.hooks.prepareDrawingBoards = [&app] { PrepareDrawingBoards(app); };
    PatternGenerators& gen = app.creation.generators;
    gen.submitBoard = [&app] { SubmitkaleBitmap(app); };
    gen.generate[std::size_t(KindIndex(Kind::ManualPattern))] = [&app] { CreateManualPattern(app); };
    gen.selectKind[std::size_t(KindIndex(Kind::Kaleidoscope))] = [&app] { app.boards.strokes.clearPoints(); };
    gen.placePatternOnBoard = [&app] {
        QString error;
        // A failure on this path goes to the Dump text, while OpenPatternImage() answers the same
        // failure with a warning dialog.
        if (!PlacePatternOnBoard(app, &error))
            app.form1.Dump.append(QStringLiteral("Pattern picture (") + error + QLatin1Char(')'));
    };
}

} // namespace tv
