// The sphere cell loop against the plain loop it stands for: one cell after the other, the
// outside map's disc, the marker disc outlined in the pen the previous cell left, SampleCell,
// the repaint. The fixtures make the marker show outside its own disc wherever they can: sources
// whose means are later cells' markers, outlines in a marker colour, discs piled on each other,
// radii below the sampling window and above the pen width, empty discs, seeds outside the picture,
// more cells than a batch holds.
#include "engine/render/SphereColouring.h"
#include "engine/render/CellMarkerColor.h"
#include "engine/render/MosaicRenderer.h"
#include "engine/progress/ProgramProgress.h"
#include "platform/graphics/canvas/Canvas.h"
#include "tests/support/KnownMarkers.h"
#include "tests/support/TestApp.h"

#include <QDateTime>
#include <algorithm>
#include <gtest/gtest.h>

namespace tv {
namespace {

struct Boards {
    Bitmap32 result, outside;
};

Boards NewBoards(int w, int h, int penWidth) {
    Boards b;
    b.result.setSize(w, h);
    b.result.canvasState().penWidth = penWidth;
    b.outside.setSize(w, h, Pixel32(0xFFFF0000u));
    Canvas oc(b.outside);
    oc.setBrush(kWhite);
    oc.setPenColor(kBlack);
    return b;
}

struct Reference {
    Boards boards;
    int counter = 0;
};

Reference ColourOneByOne(const MeshTables& cells, const Bitmap32& source, const SphereColourSettings& s,
                         int penWidth, std::uint64_t seed, int stopAt) {
    Reference ref;
    ref.boards = NewBoards(source.width(), source.height(), penWidth);
    Bitmap32& result = ref.boards.result;
    Random random(seed);
    Canvas canvas(result), outside(ref.boards.outside);
    for (int e = 0; e <= cells.CellCount && e < stopAt; ++e) {
        const int x = cells.CellX[std::size_t(e)], y = cells.CellY[std::size_t(e)],
                  r = cells.CellR[std::size_t(e)];
        if (!result.contains(x, y)) continue;
        const Color marker = CellMarkerColor(ref.counter, random, s.colorMode);
        canvas.setBrush(marker);
        outside.ellipse(x - r, y - r, x + r, y + r);
        canvas.ellipse(x - r, y - r, x + r, y + r);
        const CellSample sample = SampleCell(result, source, x, y, marker, s.rim);
        if (sample.count == 0) {
            canvas.setBrush(kWhite);
        } else {
            canvas.setBrush(sample.mean);
            canvas.setPenColor(s.sphereOutline ? s.meshColor : sample.mean);
        }
        canvas.ellipse(x - r, y - r, x + r, y + r);
    }
    return ref;
}

struct Case {
    const char* name;
    int w, h;
    int cells;
    int rMin, rMax;
    int penWidth;
    int rim;
    float mode;
    bool outline;
    int stopAt; // a cancel before this entry (a large number: none)
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SphereColouring : public ::testing::TestWithParam<Case> {};

TEST_P(SphereColouring, GivesTheResultOfTheCellsOneByOne) {
    const Case& c = GetParam();
    test::TestApp t;
    App& app = t.app;
    Random fixture(91);
    const std::vector<Color> markers = test::KnownMarkers(4 * c.cells + 10);

    // Discs piled on a small board, some empty, two outside.
    MeshTables& cells = app.mesh;
    cells.clearCells();
    cells.setCentre(3, 4);
    // A third of the cells lie beside one of the few cells before them, whose mean is made their
    // marker below: the earlier disc shows the later cell's marker in its window.
    std::vector<std::pair<int, int>> pairs; // earlier entry, later entry
    for (int i = 0; i < c.cells; ++i) {
        const int r = c.rMin + fixture(c.rMax - c.rMin + 1);
        const int e = cells.CellCount + 1;
        if (e > 6 && fixture(3) == 0) {
            const int before = e - 1 - fixture(3);
            const int d = cells.CellR[std::size_t(before)] + r / 2 + 1;
            const int x = std::clamp(cells.CellX[std::size_t(before)] + (fixture(2) ? d : -d), 0, c.w - 1);
            const int y = std::clamp(cells.CellY[std::size_t(before)] + fixture(9) - 4, 0, c.h - 1);
            cells.addCell(x, y, r);
            pairs.push_back({before, e});
        } else {
            cells.addCell(fixture(c.w), fixture(c.h), r);
        }
    }
    cells.addCell(c.w, 5, 6);
    cells.addCell(4, -1, 6);
    cells.addCell(c.w / 2, c.h / 2, 0);

    // The source in tiles a little larger than the sampling window, each in the marker of some
    // cell: a window inside a tile takes that marker as its mean, so a later cell's marker shows
    // on the board; one across tiles samples the colours beside it. Some tiles black.
    Bitmap32 source(c.w, c.h);
    Canvas sc(source);
    constexpr int kTile = 26;
    for (int ty = 0; ty < c.h; ty += kTile)
        for (int tx = 0; tx < c.w; tx += kTile) {
            sc.setBrush(fixture(8) == 0 ? kBlack : markers[std::size_t(fixture(cells.CellCount))]);
            sc.fillRect(QRect(tx, ty, kTile, kTile));
        }
    for (const auto& [before, later] : pairs) {
        sc.setBrush(markers[std::size_t(later)]);
        sc.fillRect(
            QRect(cells.CellX[std::size_t(before)] - 10, cells.CellY[std::size_t(before)] - 10, 20, 20));
    }
    SphereColourSettings s;
    s.colorMode = c.mode;
    s.sphereOutline = c.outline;
    s.meshColor = markers[7]; // an outline in the marker of the eighth cell
    s.rim = c.rim;
    const Reference ref = ColourOneByOne(cells, source, s, c.penWidth, 5, c.stopAt);

    app.random.seed(5);
    Boards boards = NewBoards(c.w, c.h, c.penWidth);
    int pumps = 0;
    qint64 ticks = 0; // every look at the clock is a second later, so every entry pumps
    app.service.setClock([&] { return QDateTime::fromMSecsSinceEpoch(1000 * ++ticks); });
    t.onPump = [&] {
        if (++pumps == c.stopAt) app.flags.AbortRequested = true;
    };
    Progress progress = ProgramProgress(app);
    progress.beginWork(1);
    ColourSpheres(app.mesh, app.random, boards.result, boards.outside, source, s, cells.CellCount, progress);

    EXPECT_EQ(app.mesh.CellColorCounter, ref.counter);
    EXPECT_EQ(boards.result.canvasState().penColor, ref.boards.result.canvasState().penColor);
    EXPECT_EQ(boards.result.canvasState().brushColor, ref.boards.result.canvasState().brushColor);
    int differ = 0, outsideDiffer = 0;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            differ += boards.result.pixel(x, y) != ref.boards.result.pixel(x, y);
            outsideDiffer += boards.outside.pixel(x, y) != ref.boards.outside.pixel(x, y);
        }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(outsideDiffer, 0);
}

constexpr int kNone = 1 << 30;

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SphereColouring,
    ::testing::Values(Case{"small", 90, 70, 60, 2, 9, 1, 0, 4.0f, false, kNone},
                      Case{"outlined", 90, 70, 60, 3, 14, 1, 2, 4.0f, true, kNone},
                      Case{"widePen", 100, 80, 80, 1, 12, 4, 0, 4.0f, false, kNone},
                      Case{"widePenOutlined", 100, 80, 80, 1, 12, 5, 3, 4.0f, true, kNone},
                      Case{"randomMarkers", 120, 90, 150, 4, 20, 1, 0, 2.0f, true, kNone},
                      // more cells than a batch, discs on discs
                      Case{"crowded", 200, 180, 3000, 3, 25, 2, 4, 4.0f, false, kNone},
                      Case{"cancelled", 200, 180, 3000, 3, 25, 1, 0, 4.0f, true, 1700}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
