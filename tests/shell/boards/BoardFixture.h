#pragma once
#include "core/App.h"
#include "core/PatternKinds.h"
#include "engine/boards/DrawingBoards.h"
#include "engine/pictures/PictureFilters.h"
#include "platform/graphics/canvas/Canvas.h"
#include "shell/boards/DrawingBoardHandlers.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv::test {

// A loaded picture, the board handlers wired and a square drawing board of `board` pixels shown
// at 100 % in a view of the same size.
struct BoardFixture : ::testing::Test {
    TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;

    BoardFixture() { WireDrawingBoards(app); }

    void loadPicture(int w = 300, int h = 200) {
        Bitmap32& src = app.bitmaps.SourceBmp;
        src = Bitmap32(w, h, Pixel32::fromRgb(200, 120, 40));
        app.bitmaps.WorkSourceBmp = src;
        app.bitmaps.EdgeBmp = EdgePicture(src);
        app.flags.PictureLoaded = true;
    }
    // A board of side cols * cell for the given kind; the drawing view is view x view pixels.
    void prepareBoard(Kind kind, int cols, int cell, int view) {
        loadPicture();
        app.shell.PatternKind = KindIndex(kind);
        app.mesh.GridCols = cols - 1;
        app.mesh.GridRows = cols / 2;
        app.mesh.GridCellSize = cell;
        f.DrawImg.setSize(view, view);
        f.ManuImg.setSize(view, view);
        f.Viewer.setSize(400, 300);
        PrepareDrawingBoards(app);
        EraseKaleidoscope(app);
    }
    static ui::MouseEvent at(int x, int y) {
        ui::MouseEvent m;
        m.x = x;
        m.y = y;
        return m;
    }
    void drag(ui::ImageView& view, const std::vector<QPoint>& points) {
        ASSERT_FALSE(points.empty());
        view.OnMouseDown(view, at(points[0].x(), points[0].y()));
        for (const QPoint& p : points)
            view.OnMouseMove(view, at(p.x(), p.y()));
        view.OnMouseUp(view, at(points.back().x(), points.back().y()));
    }
    static Color colourAt(const Bitmap32& b, int x, int y) { return toColor(b.pixel(x, y)); }
};

} // namespace tv::test
