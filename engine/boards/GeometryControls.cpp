/*
 * Connects the geometry controls of the main window with the shape path code. PreviewGeometry
 * reads the six rows, draws their path in the drawing view and stores it in app.boards.ShapePath;
 * CreateGeometryPattern tiles that stored path and does not read the rows again. A changed row
 * therefore reaches the tiles only after a new preview.
 */
#include "engine/boards/GeometryControls.h"

#include "core/App.h"
#include "core/FlagGuard.h"
#include "core/Tables.h"
#include "engine/boards/DrawingBoards.h"
#include "engine/boards/SegmentSink.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/ZoomToFit.h"

#include <algorithm>

namespace tv {

ShapeRows ShapeRowsOf(const App& app) {
    const MainWindow& f = app.form1;
    // The four arrays must list the rows in the same order, because index k picks one control from
    // each to form row k.
    const ui::CheckBox* active[] = {&f.CBPat1, &f.CBPat2, &f.CBPat3, &f.CBPat4, &f.CBPat5, &f.CBPat6};
    const ui::ComboBox* types[] = {&f.PatBox1, &f.PatBox2, &f.PatBox3, &f.PatBox4, &f.PatBox5, &f.PatBox6};
    const ui::TrackBar* lengths[] = {&f.LenBar1, &f.LenBar2, &f.LenBar3, &f.LenBar4, &f.LenBar5, &f.LenBar6};
    const ui::TrackBar* intensities[] = {&f.IntBar1, &f.IntBar2, &f.IntBar3,
                                         &f.IntBar4, &f.IntBar5, &f.IntBar6};
    ShapeRows rows;
    for (std::size_t k = 0; k < rows.size(); ++k)
        rows[k] = {active[k]->checked(), types[k]->itemIndex(), lengths[k]->position(),
                   intensities[k]->position()};
    return rows;
}

void PreviewGeometry(App& app) {
    // A call that arrives while a preview is being built returns at once, so ShapePath is not
    // rebuilt halfway through.
    if (app.shell.GeometryBusy) return;
    FlagGuard busy(app.shell.GeometryBusy);
    ui::ImageView& view = app.form1.DrawImg;
    const int w = std::max(0, view.width()), h = std::max(0, view.height());
    Bitmap32 preview(w, h);
    Canvas canvas(preview);
    canvas.setPen(kBlack, 2);
    CanvasSink sink(canvas);
    // Stored before the empty check, so a view without area still replaces the old path.
    app.boards.ShapePath = BuildShapePath(ShapeRowsOf(app), w, h, sink);
    if (preview.isEmpty()) return;
    ShowBoardInView(app, preview, view);
    // The key marks this very picture; DrawingViewShowsPreview compares it to notice a later
    // replacement.
    app.boards.PreviewPicture = view.picture().cacheKey();
}

bool DrawingViewShowsPreview(const App& app) {
    const ui::ImageView& view = app.form1.DrawImg;
    return view.isEmpty() || view.picture().cacheKey() == app.boards.PreviewPicture;
}

void CreateGeometryPattern(App& app) {
    MainWindow& f = app.form1;
    const MeshTables& m = app.mesh;
    GeometryTileParams p;
    p.boardSize = m.GridCols * m.GridCellSize;
    if (p.boardSize <= 0) return;
    // The clamp keeps an index outside 0 to 5, such as a negative one, within the table. A long
    // side of 2480 gives a scale of 2.
    p.scale = PaperSizes[std::size_t(std::clamp(f.PaperBox.itemIndex(), 0, 5))].longSide / 1240.0;
    // Bar position 10 gives a jitter of 0.5.
    p.jitter = f.RandBar2.position() / 20.0;
    p.density = f.DensBar.position();
    p.layout = TileLayoutOf(f.GeomBox.itemIndex());
    Bitmap32& tile = app.bitmaps.TileBmp;
    Canvas canvas = PrepareTileBoard(tile, p.boardSize);
    CanvasSink sink(canvas);
    TileGeometry(p, app.boards.ShapePath, app.random, sink);
    Bitmap32ToView(tile, f.Viewer);
    ZoomToFit(app);
}

GeometrySettings GeometrySettingsOf(const App& app) {
    GeometrySettings s;
    s.rows = ShapeRowsOf(app);
    s.fill = app.form1.GeomBox.itemIndex();
    s.density = app.form1.DensBar.position();
    return s;
}

} // namespace tv
