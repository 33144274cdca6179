/*
 * Works out how many cells the pattern grid gets and starts a new pattern with it. SetBasicSize
 * stores the result of GridSizeForPaper in app.mesh, then calls the hooks and CreateMosaic. During
 * a run it just records the request, and CreateMosaic calls it again afterwards.
 */
#include "shell/patterns/PaperSize.h"
#include "core/PatternKinds.h"
#include "core/TextKeys.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "core/Tables.h"
#include "shell/patterns/PatternCreation.h"
#include "shell/windows/ShowSizeInfo.h"

#include <algorithm>

namespace tv {

GridSize GridSizeForPaper(int paperIndex, int cellSize, int pictureWidth, int pictureHeight) {
    // An index outside the table takes the nearest paper, so -1 gives the first.
    const PaperSize& paper = PaperSizes[std::size_t(std::clamp(paperIndex, 0, int(PaperSizes.size()) - 1))];
    cellSize = std::max(1, cellSize);
    GridSize g;
    if (pictureWidth > pictureHeight) {
        g.cols = paper.longSide / cellSize - 1;
        g.rows = paper.shortSide / cellSize - 1;
    } else {
        g.cols = paper.shortSide / cellSize - 1;
        g.rows = paper.longSide / cellSize - 1;
    }
    if (pictureWidth <= 0 || pictureHeight <= 0) return g;
    const double w = pictureWidth, h = pictureHeight;
    // The tighter side is kept and the other follows the picture. A 60 by 40 grid with a 1200 by
    // 600 picture compares 2.0 with 1.5, keeps 60 columns and gets Round(0.5 * 60) = 30 rows.
    if (w / h > double(g.cols) / g.rows)
        g.rows = Round(h / w * g.cols);
    else
        g.cols = Round(w / h * g.rows);
    // A very long picture can round to nothing: 10000 by 10 with 60 columns gives Round(0.06) = 0
    // rows, raised to 1.
    g.cols = std::max(1, g.cols);
    g.rows = std::max(1, g.rows);
    return g;
}

void SetBasicSize(App& app, const ui::Control* sender) {
    const Bitmap32& work = app.bitmaps.WorkSourceBmp;
    if (work.height() <= 0) return;
    // One sender is remembered, so of several changes during a run the last one counts.
    if (app.flags.Creating) {
        app.creation.SizeChangePending = true;
        app.creation.PendingSizeSender = sender;
        return;
    }
    MainWindow& f = app.form1;
    MeshTables& m = app.mesh;
    m.GridCellSize = std::clamp(Round(f.MeshSpin.value()), 5, 100);
    const GridSize g =
        GridSizeForPaper(std::max(0, f.PaperBox.itemIndex()), m.GridCellSize, work.width(), work.height());
    m.GridCols = g.cols;
    m.GridRows = g.rows;
    m.EstimatedMB =
        (m.GridCols * double(m.GridCellSize) / 1000) * (m.GridRows * double(m.GridCellSize) / 1024) * 3;
    ShowSizeInfo(app);

    if (app.flags.FormActivated && app.hooks.resetGooPicture) app.hooks.resetGooPicture();
    if (!app.shell.PatternImageFileName.isEmpty() && app.creation.generators.placePatternOnBoard)
        app.creation.generators.placePatternOnBoard();
    if (!app.flags.Busy) CreateMosaic(app, sender);

    const int kind = app.shell.PatternKind;
    const bool drawnKind = Kind(kind) == Kind::Kaleidoscope || Kind(kind) == Kind::FreeDrawing ||
                           Kind(kind) == Kind::ManualPattern || Kind(kind) == Kind::GeometryGenerator ||
                           Kind(kind) == Kind::TruchetTiles || Kind(kind) == Kind::CubistLines;
    if (drawnKind && sender == &f.PaperBox)
        app.dialogs.information(app.texts.variable(keys::PaperSizeNextBoard) + QLatin1Char('\r') +
                                app.texts.variable(keys::EraseBoardToUse));
}

} // namespace tv
