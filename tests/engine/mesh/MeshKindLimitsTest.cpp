// What every mesh kind that fills the cell table itself must hold: its worst case on the largest
// board stays within the table, and a cancelled build leaves the table as it was.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "engine/mesh/HexagonMesh.h"
#include "engine/mesh/MeshControls.h"
#include "engine/mesh/SimpleSphereMesh.h"
#include "engine/mesh/SphereMesh.h"
#include "engine/mesh/SpirographMesh.h"
#include "engine/progress/ProgramProgress.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using Generator = void (*)(const MosaicParts&, const MeshSettings&, Progress&, MeshGrids&);

// One generator run. The generator is called directly, without CreateMesh, so the fixture has to
// supply the board and the settings itself.
struct KindCase {
    const char* name;
    Kind kind;
    Generator generate;
    int boardSide;
    std::array<int, 6> p;
    int expectedCells; // 0: only more than one cell and a valid table are asked for
};

// GoogleTest finds this overload by argument lookup; otherwise it would print a failing case as
// raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

// Shared by two suites through the aliases below, so that each has its own list of cases. Members
// initialise in declaration order: app needs t, and display needs app.
struct MeshKindFixture : ::testing::TestWithParam<KindCase> {
    test::TestApp t;
    App& app = t.app;
    Progress display = ProgramProgress(app);
    MeshGrids grids;
    QString caption;

    MeshKindFixture() {
        app.texts.VariableTexts[41] = QStringLiteral("Coverage");
        // Nothing else writes caption, so it stays empty until a generator reports coverage.
        display.coverage = [this](const QString& c) { caption = c; };
    }
    MeshSettings settingsOf(const KindCase& c) const {
        MeshSettings s;
        s.kind = KindIndex(c.kind);
        s.p = c.p;
        // Matches the highest P5 used by the cases, the 100 of LongestSpirograph.
        s.p5Max = 100;
        return s;
    }
    // Sets the side directly, where CreateMesh would derive it from the grid's columns, rows and
    // cell size.
    void board(int side) {
        app.mesh.BoardWidth = app.mesh.BoardHeight = side;
        app.mesh.GridCellSize = 20;
    }
};

using WorstCase = MeshKindFixture;

TEST_P(WorstCase, StaysWithinTheCellTable) {
    const KindCase& c = GetParam();
    board(c.boardSide);
    app.flags.PictureLoaded = true;
    c.generate(MosaicPartsOf(app), settingsOf(c), display, grids);
    if (c.expectedCells > 0)
        EXPECT_EQ(app.mesh.CellCount, c.expectedCells);
    else
        EXPECT_GT(app.mesh.CellCount, 1);
    // The count alone could be right while the table is not, and for the spirograph, which has no
    // exact count, this is the main check.
    EXPECT_TRUE(app.mesh.cellsValid());
}

// The hexagon case has 3500 rows and 438 columns of points, and its 764313 cells are 437 * 1749,
// that is (438 - 1) * (3500 / 2 - 1). The simple spheres' 765625 is 875 * 875, one cell for every
// 4 x 4 pixels of the board.
INSTANTIATE_TEST_SUITE_P(
    MeshKinds, WorstCase,
    ::testing::Values(
        KindCase{
            "SmallestHexagons", Kind::Hexagons, &CreateHexagonMesh, 3500, {0, 80, -100, 0, 0, 0}, 764313},
        KindCase{"MostSimpleSpheres",
                 Kind::SimpleSpheres,
                 &CreateSimpleSpheres,
                 3500,
                 {0, 100, 0, 0, 0, 0},
                 765625},
        KindCase{
            "LongestSpirograph", Kind::Spirograph, &CreateSpirograph, 3500, {90, 65, 25, 100, 100, 0}, 0}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

using Cancelled = MeshKindFixture;

TEST_P(Cancelled, LeavesTheCellTableAsItWas) {
    const KindCase& c = GetParam();
    board(c.boardSide);
    app.mesh.CellCount = 3;
    // The table must have room before entry 0 is written and read back. Entry 0 holds the pattern
    // centre for kinds that have one, so the 0 stored there would show a write by a cancelled
    // build.
    app.mesh.ensureCells(3);
    app.mesh.CellX[0] = 0;
    // Requested before the generator starts, so the whole run happens under a cancel; one that
    // arrives midway is not covered here.
    app.flags.AbortRequested = true;
    c.generate(MosaicPartsOf(app), settingsOf(c), display, grids);
    EXPECT_EQ(app.mesh.CellCount, 3);
    EXPECT_EQ(app.mesh.CellX[0], 0);
    EXPECT_TRUE(caption.isEmpty()); // no coverage shown for a build that did not happen
}

// Small boards are enough, since no cells are meant to be stored. The trailing 0 is not read by
// this suite.
INSTANTIATE_TEST_SUITE_P(
    MeshKinds, Cancelled,
    ::testing::Values(
        KindCase{"Hexagons", Kind::Hexagons, &CreateHexagonMesh, 300, {40, 80, 10, 0, 0, 0}, 0},
        KindCase{"Spheres", Kind::Spheres, &CreateSpheres, 200, {10, 0, 60, 40, 0, 0}, 0},
        KindCase{"SimpleSpheres", Kind::SimpleSpheres, &CreateSimpleSpheres, 300, {20, 0, 60, 0, 0, 0}, 0},
        KindCase{"Spirograph", Kind::Spirograph, &CreateSpirograph, 200, {90, 65, 25, 13, 20, 0}, 0}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
