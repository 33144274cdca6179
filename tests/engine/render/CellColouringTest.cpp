// The batched, labelled cell loop against the plain loop it stands for: one cell after the
// other, a border fill with the marker, SampleCell, a border fill with the repaint. The fixtures
// make the orders differ wherever they can: repaints in a later cell's marker colour, mesh
// colours equal to markers, several seeds in one region, black repaints, seeds on lines and
// outside the picture, more cells than one batch holds.
#include "engine/render/CellColouring.h"
#include "engine/render/CellMarkerColor.h"
#include "engine/render/MosaicRenderer.h"
#include "engine/progress/ProgramProgress.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/regions/RegionRuns.h"
#include "tests/support/KnownMarkers.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <set>

namespace tv {
namespace {

struct Reference {
    Bitmap32 result;
    Bitmap32 covered; // black where a cell's fill reached
    int counter = 0;
    std::optional<Color> lastRepaint;
};

Reference ColourOneByOne(const Bitmap32& mesh, const Bitmap32& source, const MeshTables& cells, int rim,
                         float mode, std::uint64_t seed) {
    Reference ref;
    ref.result = Bitmap32::fromImage(mesh.image());
    ref.covered.setSize(mesh.width(), mesh.height());
    Random random(seed);
    Canvas canvas(ref.result);
    for (int e = 0; e <= cells.CellCount; ++e) {
        const int x = cells.CellX[std::size_t(e)], y = cells.CellY[std::size_t(e)];
        if (!ref.result.contains(x, y)) continue;
        const Color marker = CellMarkerColor(ref.counter, random, mode);
        // What the fill reaches: every pixel joined to the seed that is not black.
        std::vector<QPoint> todo;
        std::set<std::pair<int, int>> seen;
        auto visit = [&](int px, int py) {
            if (!ref.result.contains(px, py) || (ref.result.pixel(px, py).value & 0xFFFFFFu) == 0) return;
            if (seen.insert({px, py}).second) todo.push_back(QPoint(px, py));
        };
        visit(x, y);
        while (!todo.empty()) {
            const QPoint q = todo.back();
            todo.pop_back();
            ref.covered.setPixel(q.x(), q.y(), Pixel32::fromRgb(0, 0, 0));
            visit(q.x() + 1, q.y());
            visit(q.x() - 1, q.y());
            visit(q.x(), q.y() + 1);
            visit(q.x(), q.y() - 1);
        }
        canvas.setBrush(marker);
        canvas.floodFill(x, y, kBlack, FillStyle::Border);
        const CellSample s = SampleCell(ref.result, source, x, y, marker, rim);
        const Color repaint = s.count == 0 ? kWhite : s.mean;
        canvas.setBrush(repaint);
        canvas.floodFill(x, y, kBlack, FillStyle::Border);
        ref.lastRepaint = repaint;
    }
    return ref;
}

struct Case {
    const char* name;
    int w, h;
    int cell; // spacing of the grid lines
    int gaps; // walls left out, joining regions
    int seedsPerCell;
    int rim;
    bool meshColours; // some regions coloured in marker colours by the mesh
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class CellColouring : public ::testing::TestWithParam<Case> {};

TEST_P(CellColouring, GivesTheResultOfTheCellsOneByOne) {
    const Case& c = GetParam();
    test::TestApp t;
    App& app = t.app;
    Random fixture(77);
    const std::vector<Color> markers = test::KnownMarkers(5000);
    auto someMarker = [&] { return markers[std::size_t(fixture(int(markers.size()) / 2))]; };

    Bitmap32 mesh(c.w, c.h);
    Canvas mc(mesh);
    mc.setBrush(kBlack);
    for (int x = 0; x < c.w; x += c.cell)
        mc.fillRect(QRect(x, 0, 1, c.h));
    for (int y = 0; y < c.h; y += c.cell)
        mc.fillRect(QRect(0, y, c.w, 1));
    mc.setBrush(kWhite);
    for (int i = 0; i < c.gaps; ++i) {
        const int gx = fixture(c.w / c.cell) * c.cell, gy = fixture(c.h / c.cell) * c.cell;
        if (fixture(2))
            mc.fillRect(QRect(gx, gy + 1, 1, c.cell - 1));
        else
            mc.fillRect(QRect(gx + 1, gy, c.cell - 1, 1));
    }
    if (c.meshColours) {
        // Some regions in the marker of the cell before them (whose window sees them before
        // their own turn), some in any marker.
        for (int i = 0; i < c.w * c.h / (c.cell * c.cell) / 4; ++i) {
            const int gx = fixture(c.w / c.cell), gy = fixture(c.h / c.cell);
            const int before = gy * ((c.w - c.cell / 2 + c.cell - 1) / c.cell) + gx; // markers used so far
            mc.setBrush(c.seedsPerCell == 1 && before > 0 && fixture(2) ? markers[std::size_t(before - 1)]
                                                                        : someMarker());
            mc.floodFill(gx * c.cell + c.cell / 2, gy * c.cell + c.cell / 2, kBlack, FillStyle::Border);
        }
    }

    // Cells in scan order, their source a marker colour a few cells on, black now and then.
    MeshTables& cells = app.mesh;
    cells.clearCells();
    cells.setCentre(-5, -5);
    for (int y = c.cell / 2; y < c.h; y += c.cell)
        for (int x = c.cell / 2; x < c.w; x += c.cell)
            for (int k = 0; k < c.seedsPerCell; ++k)
                cells.addCell(std::min(c.w - 1, x + fixture(5) - 2), std::min(c.h - 1, y + fixture(5) - 2));
    cells.addCell(0, 0); // on a line
    cells.addCell(c.w, 3);
    cells.addCell(c.cell / 2, c.cell / 2); // again, into an earlier region
    Bitmap32 source(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const int n = (y / c.cell) * (c.w / c.cell + 1) + x / c.cell;
            const int pick = fixture(10);
            Color col = pick < 6   ? markers[std::size_t(n + 1 + fixture(3))]
                        : pick < 7 ? kBlack
                                   : Color::fromRgb(fixture(256), fixture(256), fixture(256));
            if ((n % 17) == 5) col = kBlack; // whole cells sampled black
            source.setPixel(x, y, toPixel(col));
        }

    const Reference ref = ColourOneByOne(mesh, source, cells, c.rim, 4.0f, 5);
    app.bitmaps.ResultBmp = Bitmap32::fromImage(mesh.image());
    Bitmap32 covered(c.w, c.h);
    Progress progress = ProgramProgress(app);
    progress.beginWork(4);
    const std::optional<Color> last = ColourRegions(app.mesh, app.engine.render, app.random, app.bitmaps.ResultBmp,
                                                    source, c.rim, 4.0f, cells.CellCount, progress);
    PaintRegions(app.engine.render, app.bitmaps.ResultBmp, [&](int y, int x1, int x2) {
        for (int x = x1; x <= x2; ++x)
            covered.setPixel(x, y, Pixel32::fromRgb(0, 0, 0));
    });

    EXPECT_EQ(app.mesh.CellColorCounter, ref.counter);
    ASSERT_EQ(last.has_value(), ref.lastRepaint.has_value());
    if (last) {
        EXPECT_EQ(*last, *ref.lastRepaint);
    }
    int differ = 0, coverDiffer = 0;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            differ += app.bitmaps.ResultBmp.pixel(x, y) != ref.result.pixel(x, y);
            coverDiffer += covered.pixel(x, y) != ref.covered.pixel(x, y);
        }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(coverDiffer, 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CellColouring,
                         ::testing::Values(Case{"grid", 120, 90, 10, 0, 1, 0, false},
                                           Case{"joined", 120, 90, 10, 60, 1, 3, false},
                                           Case{"twoSeeds", 100, 100, 10, 20, 2, 0, true},
                                           Case{"meshColours", 130, 70, 7, 10, 1, 0, true},
                                           // more cells than a batch
                                           Case{"large", 480, 460, 10, 200, 1, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CellColouringBlack, ARegionRepaintedBlackTakesNoLaterFill) {
    test::TestApp t;
    App& app = t.app;
    // One long region: the first seed samples only black, the second only grey.
    Bitmap32 mesh(60, 10);
    Bitmap32 source(60, 10, Pixel32::fromRgb(120, 120, 120));
    Canvas sc(source);
    sc.setBrush(kBlack);
    sc.fillRect(QRect(0, 0, 30, 10));
    app.mesh.clearCells();
    app.mesh.setCentre(5, 5);
    app.mesh.addCell(55, 5);
    app.mesh.addCell(30, 5); // sees both halves, in another batch position
    const Reference ref = ColourOneByOne(mesh, source, app.mesh, 0, 4.0f, 5);
    app.bitmaps.ResultBmp = Bitmap32::fromImage(mesh.image());
    Progress progress = ProgramProgress(app);
    progress.beginWork(4);
    ColourRegions(app.mesh, app.engine.render, app.random, app.bitmaps.ResultBmp, source, 0, 4.0f,
                  app.mesh.CellCount, progress);
    PaintRegions(app.engine.render, app.bitmaps.ResultBmp);
    EXPECT_EQ(ref.result.pixel(40, 5), Pixel32::fromRgb(0, 0, 0));
    for (int x = 0; x < 60; ++x)
        EXPECT_EQ(app.bitmaps.ResultBmp.pixel(x, 5), ref.result.pixel(x, 5)) << x;
}

TEST(CellColouringCancel, KeepsTheCellsDoneBeforeTheCancel) {
    test::TestApp t;
    App& app = t.app;
    app.bitmaps.ResultBmp.setSize(100, 10);
    Canvas mc(app.bitmaps.ResultBmp);
    mc.setBrush(kBlack);
    for (int x = 0; x < 100; x += 10)
        mc.fillRect(QRect(x, 0, 1, 10));
    Bitmap32 source(100, 10, Pixel32::fromRgb(90, 60, 30));
    app.mesh.clearCells();
    app.mesh.setCentre(-1, -1);
    for (int x = 5; x < 100; x += 10)
        app.mesh.addCell(x, 5);
    qint64 clock = 0;
    app.service.setClock([&] { return QDateTime::fromMSecsSinceEpoch(clock += 100); });
    int pumps = 0;
    t.onPump = [&] {
        if (++pumps == 3) app.flags.AbortRequested = true; // before entry 8, the third pump
    };
    Progress progress = ProgramProgress(app);
    progress.beginWork(4);
    // The random sequence goes on after the markers of the cells coloured, as one by one.
    Random expected = app.random;
    int counter = app.mesh.CellColorCounter;
    for (int k = 0; k < 8; ++k)
        CellMarkerColor(counter, expected, 2.0f);
    ColourRegions(app.mesh, app.engine.render, app.random, app.bitmaps.ResultBmp, source, 0, 2.0f,
                  app.mesh.CellCount, progress);
    PaintRegions(app.engine.render, app.bitmaps.ResultBmp);
    EXPECT_EQ(app.mesh.CellColorCounter, 8);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(app.random(1 << 30), expected(1 << 30)) << k;
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(75, 5), Pixel32::fromRgb(90, 60, 30)); // entry 8
    EXPECT_EQ(app.bitmaps.ResultBmp.pixel(85, 5), Pixel32::fromRgb(255, 255, 255));
}

} // namespace
} // namespace tv
