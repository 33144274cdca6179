/*
 * Sizes and whitens the shared work bitmaps, draws the picture guide on BoardBmp and keeps the
 * drawing view in step with its board. PrepareDrawingBoards runs first, since the guide is
 * measured from BoardBmp's size. The view functions share two values in app.boards: DrawFitZoom,
 * the zoom of the last fit, and BoardViewPicture, the cache key of the picture ShowBoardPart last
 * left in the view. Those decide whether a view is refitted and whether a partial copy is enough.
 */
#include "engine/boards/DrawingBoards.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "core/PatternKinds.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/SourceEdgePicture.h"
#include "engine/pictures/ZoomToFit.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/resample/Resampler.h"

#include <algorithm>

namespace tv {

namespace {

constexpr Color kLime = Color::fromRgb(0, 255, 0);

void whiteBoard(Bitmap32& b, int w, int h) {
    b.setSize(w, h);
    b.fill(Pixel32::fromRgb(255, 255, 255));
    Canvas(b).setBrush(kWhite);
}

// The smallest of 100 and the two side ratios, in percent: an 800 x 800 picture in a 400 x 300
// view gives min(100, 50, 37.5) = 37.5. A view without picture or area gives 100.
double fitZoom(const ui::ImageView& view) {
    if (view.isEmpty() || view.width() <= 0 || view.height() <= 0) return 100.0;
    return std::min({100.0, 100.0 * view.width() / view.picture().width(),
                     100.0 * view.height() / view.picture().height()});
}

} // namespace

void PrepareDrawingBoards(App& app) {
    MeshTables& m = app.mesh;
    // The longer side counts for both directions: 40 columns and 30 rows give n = 41, and with
    // 20-pixel cells a board of 820 x 820.
    const int n = std::max(m.GridCols + 1, m.GridRows + 1);
    m.MeshCols = m.MeshRows = n;
    m.BoardWidth = m.BoardHeight = n * m.GridCellSize;
    m.BoardCentreX = m.BoardWidth / 2;
    m.BoardCentreY = m.BoardHeight / 2;
    // The mesh sizes above are renewed even during a stroke, but whitening the bitmaps would wipe
    // the lines drawn so far.
    if (app.flags.Stroking) return;

    WorkBitmaps& bm = app.bitmaps;
    for (Bitmap32* b : {&bm.ResultBmp, &bm.BoardBmp, &bm.TileBmp})
        whiteBoard(*b, m.BoardWidth, m.BoardHeight);
    // The guide has to follow the whitening, which would otherwise erase it.
    if (ShowPictureAreaChecked(app) && app.flags.PictureLoaded) DrawPictureArea(app, true);
    const int kind = app.shell.PatternKind;
    if (kind == KindIndex(Kind::Kaleidoscope) || kind == KindIndex(Kind::FreeDrawing))
        Bitmap32ToView(bm.BoardBmp, app.form1.Viewer);
    ZoomToFit(app);
}

PictureArea PictureAreaOnBoard(int boardWidth, int boardHeight, int sourceWidth, int sourceHeight) {
    PictureArea a;
    if (sourceWidth <= 0 || sourceHeight <= 0) return a;
    const double w = sourceWidth, h = sourceHeight;
    // The longer source side fills the board. A 400 x 200 source on an 800 x 800 board gives s =
    // 2, a picture of 800 x 400 and a frame from (5, 205) to (795, 595).
    const double s = sourceHeight < sourceWidth ? boardWidth / w : boardHeight / h;
    a.frame.left = Round((boardWidth - w * s) / 2) + 5;
    a.frame.top = Round((boardHeight - h * s) / 2) + 5;
    a.frame.right = Round((boardWidth + w * s) / 2) - 5;
    a.frame.bottom = Round((boardHeight + h * s) / 2) - 5;
    a.pictureWidth = Round(w * s);
    a.pictureHeight = Round(h * s);
    return a;
}

void DrawPictureArea(App& app, bool show) {
    WorkBitmaps& bm = app.bitmaps;
    if (bm.BoardBmp.isEmpty()) return;
    const PictureArea area = PictureAreaOnBoard(bm.BoardBmp.width(), bm.BoardBmp.height(),
                                                bm.WorkSourceBmp.width(), bm.WorkSourceBmp.height());
    // Catches the zero sizes that PictureAreaOnBoard returns for an empty source, and sources so
    // narrow that a side rounds to 0.
    if (area.pictureWidth <= 0 || area.pictureHeight <= 0) return;
    Canvas canvas(bm.BoardBmp);
    canvas.setPenColor(show ? kLime : kWhite);
    const Bitmap32& edgePicture = SourceEdgePicture(app.bitmaps);
    if (app.form1.CBShowOrig.checked() && !edgePicture.isEmpty()) {
        // A copy is resampled, so the edge picture keeps its detail for the next board size.
        const Bitmap32 edges =
            resampled(edgePicture, area.pictureWidth, area.pictureHeight, ResampleMode::Draft);
        canvas.draw(area.frame.left, area.frame.top, edges);
        // With a clear brush the rectangle below draws only its outline and does not fill over the
        // edges just drawn.
        canvas.setBrushStyle(BrushStyle::Clear);
    }
    canvas.rectangle(area.frame.left, area.frame.top, area.frame.right, area.frame.bottom);
    canvas.setPenColor(kWhite);
}

bool ShowPictureAreaChecked(const App& app) {
    const MainWindow& f = app.form1;
    return app.shell.PatternKind == KindIndex(Kind::FreeDrawing) ? f.CBShowPictArea2.checked()
                                                                 : f.CBShowPictArea.checked();
}

int RandomSign(Random& random) {
    // The values 0 to 50 give +1, which is 51 of the 100.
    return random(100) <= 50 ? 1 : -1;
}

void ShowBoardInView(App& app, const Bitmap32& board, ui::ImageView& view) {
    // Has to be compared before Bitmap32ToView replaces the old picture; afterwards the sizes
    // would always agree and a new board would never be fitted.
    const bool newSize = view.isEmpty() || view.picture().size() != board.image().size();
    Bitmap32ToView(board, view);
    if (!newSize) return;
    const double z = fitZoom(view);
    view.setZoom(z);
    view.setViewXY(0, 0);
    app.boards.DrawFitZoom = z;
}

void ShowBoardPart(App& app, const Bitmap32& board, ui::ImageView& view, const QRect& changed) {
    // An equal size is not enough: another picture of the same size would keep its old pixels
    // outside the changed part. The cache key tells whether the view still holds the picture left
    // by the last call.
    if (view.isEmpty() || view.picture().size() != board.image().size() ||
        view.picture().cacheKey() != app.boards.BoardViewPicture) {
        ShowBoardInView(app, board, view);
        app.boards.BoardViewPicture = view.picture().cacheKey();
        return;
    }
    // Clipping keeps the scan line pointers inside the board. QRect's bottom() is the last row
    // itself, hence the <= in the loop.
    const QRect part = changed.intersected(QRect(0, 0, board.width(), board.height()));
    if (part.isEmpty()) return;
    QImage& pixels = view.pixels();
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const std::uint32_t* from = board.scanLine(y) + part.left();
        auto* to = reinterpret_cast<std::uint32_t*>(pixels.scanLine(y)) + part.left();
        for (int x = 0; x < part.width(); ++x)
            to[x] = from[x] | 0xFF000000u; // through 24 bits: opaque
    }
    // Writing through QImage::scanLine changes the cache key, so it is read after the loop; an
    // older key would make the next call copy the whole board.
    app.boards.BoardViewPicture = pixels.cacheKey();
    view.updateRect(part);
}

void RefitBoardView(App& app, ui::ImageView& view) {
    // A zoom that differs from the stored one was changed since the last fit and is left alone.
    if (view.isEmpty() || view.zoom() != app.boards.DrawFitZoom) return;
    const double z = fitZoom(view);
    view.setZoom(z);
    app.boards.DrawFitZoom = z;
}

Canvas PrepareTileBoard(Bitmap32& tile, int side) {
    tile.setSize(side, side);
    Canvas canvas(tile);
    canvas.setPen(kBlack, 1);
    canvas.setBrush(kWhite);
    canvas.rectangle(0, 0, side, side);
    return canvas;
}

} // namespace tv
