// The boards of both sphere kinds against the discs of their cell tables drawn one after the
// other on the canvas, with and without a picture (black outlines on white, or marker colours),
// with a wide pen, with more discs than one painted batch, and after a cancel.
#include "engine/mesh/MeshControls.h"
#include "engine/mesh/SimpleSphereMesh.h"
#include "engine/mesh/SphereMesh.h"
#include "engine/progress/ProgramProgress.h"
#include "engine/render/CellMarkerColor.h"
#include "platform/graphics/canvas/Canvas.h"
#include "tests/support/TestApp.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace tv {
namespace {

struct Case {
    const char* name;
    Kind kind;
    int board;
    std::array<int, 6> p;
    bool picture;
    int lineWidth;
    int cancelAfterPumps; // 0: none
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SphereBoard : public ::testing::TestWithParam<Case> {};

TEST_P(SphereBoard, IsTheDiscsDrawnOneByOne) {
    const Case& c = GetParam();
    test::TestApp t;
    App& app = t.app;
    app.mesh.BoardWidth = app.mesh.BoardHeight = c.board;
    app.mesh.GridCellSize = 10;
    app.flags.PictureLoaded = c.picture;
    app.bitmaps.WorkSourceBmp.setSize(c.board, c.board * 3 / 4);
    qint64 ticks = 0; // every look at the clock is a second later
    app.service.setClock([&] { return QDateTime::fromMSecsSinceEpoch(1000 * ++ticks); });
    int pumps = 0;
    t.onPump = [&] {
        if (++pumps == c.cancelAfterPumps) app.flags.AbortRequested = true;
    };
    MeshSettings settings;
    settings.kind = KindIndex(c.kind);
    settings.p = c.p;
    settings.colorMode = 4; // markers by count: (1,1,1), (2,1,1), ...
    settings.lineWidth = c.lineWidth;
    Progress display = ProgramProgress(app);
    MeshGrids grids;
    if (c.kind == Kind::Spheres)
        CreateSpheres(MosaicPartsOf(app), settings, display, grids);
    else
        CreateSimpleSpheres(MosaicPartsOf(app), settings, display, grids);

    // Discs drawn: every disc that took a marker, but for the simple spheres' last one when the
    // cancel came after its marker.
    int discs = app.mesh.CellColorCounter;
    if (c.cancelAfterPumps) {
        ASSERT_TRUE(app.flags.AbortRequested);
        if (c.kind == Kind::SimpleSpheres) --discs;
    } else {
        ASSERT_EQ(discs, app.mesh.CellCount);
    }
    ASSERT_GT(discs, 1100); // more than one batch

    const Bitmap32& board = app.bitmaps.ResultBmp;
    Bitmap32 ref(board.width(), board.height());
    ref.canvasState().windowed = board.canvasState().windowed;
    ref.canvasState().originX = board.canvasState().originX;
    ref.canvasState().originY = board.canvasState().originY;
    Canvas canvas(ref);
    canvas.setPenWidth(c.lineWidth);
    int counter = 0;
    Random unused(1);
    for (int i = 1; i <= discs; ++i) {
        const Color marker = CellMarkerColor(counter, unused, 4.0f);
        if (c.picture) {
            canvas.setPenColor(kBlack);
            canvas.setBrush(kWhite);
        } else {
            canvas.setBrush(marker);
            if (c.kind == Kind::SimpleSpheres)
                canvas.setPen(marker, 3);
            else
                canvas.setPenColor(marker);
        }
        const int x = app.mesh.CellX[std::size_t(i)], y = app.mesh.CellY[std::size_t(i)],
                  r = app.mesh.CellR[std::size_t(i)];
        canvas.ellipse(x - r, y - r, x + r, y + r);
    }
    int differ = 0;
    for (int y = 0; y < ref.height(); ++y)
        for (int x = 0; x < ref.width(); ++x)
            differ += board.pixel(x, y) != ref.pixel(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(board.canvasState().penColor, ref.canvasState().penColor);
    EXPECT_EQ(board.canvasState().penWidth, ref.canvasState().penWidth);
    EXPECT_EQ(board.canvasState().brushColor, ref.canvasState().brushColor);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SphereBoard,
    ::testing::Values(Case{"spheres", Kind::Spheres, 600, {0, 0, 60, 40, 0, 0}, true, 1, 0},
                      Case{"spheresInMarkers", Kind::Spheres, 600, {0, 0, 60, 40, 0, 0}, false, 2, 0},
                      Case{"spheresCancelled", Kind::Spheres, 600, {0, 0, 60, 40, 0, 0}, true, 3, 700},
                      Case{"simple", Kind::SimpleSpheres, 500, {0, 100, 0, 0, 0, 0}, true, 1, 0},
                      Case{"simpleInMarkers", Kind::SimpleSpheres, 500, {0, 100, 0, 0, 0, 0}, false, 1, 0},
                      Case{"simpleCancelled", Kind::SimpleSpheres, 500, {0, 100, 0, 0, 0, 0}, false, 2, 700}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
