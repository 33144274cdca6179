#include "engine/mesh/MeshSetup.h"
#include "tests/support/NoProgress.h"
#include "core/PatternKinds.h"
#include "engine/mesh/CircularMesh.h"
#include "engine/mesh/HexagonMesh.h"
#include "engine/mesh/MeshControls.h"
#include "engine/mesh/PinchMesh.h"
#include "engine/mesh/SimpleSphereMesh.h"
#include "engine/mesh/SphereMesh.h"
#include "engine/mesh/SpirographMesh.h"
#include "engine/mesh/TubeMesh.h"
#include "engine/mesh/TwirlMesh.h"
#include "engine/progress/ProgramProgress.h"
#include "platform/graphics/canvas/Canvas.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tv {
namespace {

struct MeshFixture : ::testing::Test {
    test::TestApp t;
    App& app = t.app;
    MeshSettings settings;
    Progress display = ProgramProgress(app);

    void board(int cols, int rows, int cell) {
        app.mesh.GridCols = cols;
        app.mesh.GridRows = rows;
        app.mesh.GridCellSize = cell;
        app.flags.FormActivated = true;
    }
    int blackPixels() const {
        const Bitmap32& b = app.bitmaps.ResultBmp;
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                n += (b.pixel(x, y).value & 0xFFFFFF) == 0;
        return n;
    }
};

struct CropCase {
    int cols, rows, cell;
    bool encoding;
    int videoItem;
    int n, board;
    IntRect crop;
    int width, height;
    int videoW, videoH;
};

class CropTest : public MeshFixture, public ::testing::WithParamInterface<CropCase> {};

TEST_P(CropTest, BoardAndCropFollowTheGridOrTheVideoAspect) {
    const CropCase c = GetParam();
    board(c.cols, c.rows, c.cell);
    app.flags.EncodingScript = c.encoding;
    settings.kind = 0;
    settings.videoSizeItem = c.videoItem;
    settings.p = {0, 50, 0, 0, 0, 0};
    ASSERT_TRUE(CreateMesh(MosaicPartsOf(app), settings, display));
    EXPECT_EQ(app.mesh.MeshCols, c.n);
    EXPECT_EQ(app.mesh.MeshRows, c.n);
    EXPECT_EQ(app.mesh.BoardWidth, c.board);
    EXPECT_EQ(app.mesh.BoardHeight, c.board);
    EXPECT_EQ(app.mesh.CropRect, c.crop);
    EXPECT_EQ(app.bitmaps.ResultBmp.width(), c.width);
    EXPECT_EQ(app.bitmaps.ResultBmp.height(), c.height);
    EXPECT_EQ(app.video.VideoWidth, c.videoW);
    EXPECT_EQ(app.video.VideoHeight, c.videoH);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedSizes, CropTest,
    ::testing::Values(
        // Portrait A3-like grid: a 2474-pixel strip from x = 513.
        CropCase{123, 174, 20, false, 1, 175, 3500, {513, 0, 2987, 3500}, 2474, 3500, 240, 180},
        // A square grid keeps the board.
        CropCase{49, 49, 20, false, 2, 50, 1000, {0, 0, 1000, 1000}, 1000, 1000, 320, 240},
        // A landscape grid keeps the full width.
        CropCase{174, 123, 20, false, 1, 175, 3500, {0, 513, 3500, 2987}, 3500, 2474, 240, 180},
        // While a 1280 x 720 video is encoded the frame's aspect wins over the grid's.
        CropCase{123, 174, 20, true, 18, 175, 3500, {0, 766, 3500, 2735}, 3500, 1969, 1280, 720}));

// "Same as source" is the picture with its rim, the size the video export sets the encoder to.
TEST_F(MeshFixture, SameAsSourceWhileEncodingTakesThePictureWithItsRim) {
    board(49, 49, 20);
    app.bitmaps.SourceBmp.setSize(400, 200);
    app.bitmaps.WorkSourceBmp.setSize(432, 232);
    app.flags.PictureLoaded = true;
    app.flags.EncodingScript = true;
    settings.videoSizeItem = 0;
    CreateMesh(MosaicPartsOf(app), settings, display);
    EXPECT_EQ(app.video.VideoWidth, 432);
    EXPECT_EQ(app.video.VideoHeight, 232);
    EXPECT_EQ(app.bitmaps.ResultBmp.width(), 1000);
    EXPECT_EQ(app.bitmaps.ResultBmp.height(), 537); // Round(1000 / (432 / 232))
}

TEST_F(MeshFixture, BeforeActivationOnlyTheBoardSizeIsSet) {
    board(123, 174, 20);
    app.flags.FormActivated = false;
    app.shell.CentreShiftX = 7;
    app.bitmaps.ResultBmp.setSize(10, 10);
    settings.kind = 1;
    settings.p = {20, 0, 50, 50, 0, 0};
    CreateMesh(MosaicPartsOf(app), settings, display);
    EXPECT_EQ(app.mesh.BoardWidth, 3500);
    EXPECT_EQ(app.shell.CentreShiftX, 7);
    EXPECT_EQ(app.bitmaps.ResultBmp.width(), 10);
    EXPECT_EQ(app.mesh.CellCount, 0);
}

TEST_F(MeshFixture, CircularPresetsGiveRingsOfCellsAroundTheCentre) {
    board(174, 174, 20);
    settings.kind = 1;
    settings.p = {20, 0, 0, 0, 0, 0};
    CreateMesh(MosaicPartsOf(app), settings, display);
    EXPECT_EQ(app.mesh.CellCount, 42849);
    EXPECT_EQ(app.mesh.CellX[0], 1750);
    EXPECT_EQ(app.mesh.CellY[0], 1750);
    EXPECT_GT(blackPixels(), 0);
}

TEST_F(MeshFixture, CircularRingCountFallsOffWithP5) {
    board(49, 49, 20);
    settings.kind = 1;
    settings.p = {20, 0, 0, 0, 30, 0};
    CreateMesh(MosaicPartsOf(app), settings, display);
    // K = Round(707.1 / 12) = 59 rings; the innermost rings hold 6 cells (7 recorded each).
    const int k = CircularRingCount(1000, 0, 0, 12.0f);
    ASSERT_EQ(k, 59);
    EXPECT_LT(app.mesh.CellCount, (k + 1) * (k + 1));
    EXPECT_GT(app.mesh.CellCount, 7 * (k + 1));
}

TEST_F(MeshFixture, CentreShiftFollowsTheBoardSoEqualBuildsAgree) {
    board(49, 49, 20);
    settings.kind = 1;
    settings.p = {20, 0, 10, 20, 0, 0};
    app.bitmaps.ResultBmp.setSize(37, 91); // a previous result of another size
    CreateMesh(MosaicPartsOf(app), settings, display);
    EXPECT_EQ(app.shell.CentreShiftX, 100);
    EXPECT_EQ(app.shell.CentreShiftY, -200);
    // The centre moves right by P3 and down by P4 percent of the board, then by the crop.
    EXPECT_EQ(app.mesh.CellX[0], 600);
    EXPECT_EQ(app.mesh.CellY[0], 700);
    const std::vector<int> firstX = app.mesh.CellX, firstY = app.mesh.CellY;
    const int firstCount = app.mesh.CellCount;
    CreateMesh(MosaicPartsOf(app), settings, display);
    EXPECT_EQ(app.mesh.CellCount, firstCount);
    EXPECT_EQ(std::vector<int>(app.mesh.CellX.begin(), app.mesh.CellX.begin() + firstCount + 1),
              std::vector<int>(firstX.begin(), firstX.begin() + firstCount + 1));
    EXPECT_EQ(std::vector<int>(app.mesh.CellY.begin(), app.mesh.CellY.begin() + firstCount + 1),
              std::vector<int>(firstY.begin(), firstY.begin() + firstCount + 1));
}

TEST_F(MeshFixture, TwirlPresetsGive621CellsShownInTheLabel) {
    board(174, 174, 20);
    settings.kind = 2;
    settings.p = {0, 25, 0, 0, 20, 0};
    int shown = -1;
    display.readout = [&](int n) { shown = n; };
    app.bitmaps.ResultBmp = Bitmap32(); // no previous result: the step count still follows the board
    CreateMesh(MosaicPartsOf(app), settings, display);
    EXPECT_EQ(TwirlSteps(3500, 0, 0, 20), 28);
    EXPECT_EQ(app.mesh.CellCount, 621);
    EXPECT_EQ(shown, 621);
    EXPECT_EQ(app.mesh.MeshCols, 20);
    EXPECT_EQ(app.mesh.CellX[0], 1750);
}

TEST_F(MeshFixture, PinchWithoutStrengthKeepsTheRegularGrid) {
    board(10, 10, 20);
    app.flags.PictureLoaded = true; // plain lines, no marker colours
    settings.kind = 0;
    settings.p = {0, 50, 0, 0, 0, 0};
    CreateMesh(MosaicPartsOf(app), settings, display);
    ASSERT_EQ(app.mesh.CellCount, 100);
    // 11 points over 220 pixels: lines every 22 pixels, seeds in between.
    for (int c = 1; c <= 100; ++c) {
        EXPECT_EQ((app.mesh.CellX[c] - 11) % 22, 0) << c;
        EXPECT_EQ((app.mesh.CellY[c] - 11) % 22, 0) << c;
    }
    const Bitmap32& b = app.bitmaps.ResultBmp;
    EXPECT_EQ(b.pixel(110, 55).value & 0xFFFFFF, 0u);
    EXPECT_EQ(b.pixel(55, 110).value & 0xFFFFFF, 0u);
    EXPECT_EQ(b.pixel(55, 55).value & 0xFFFFFF, 0xFFFFFFu);
}

double distanceOfCellNearCentre(App& app, int strength) {
    MeshSettings s;
    s.kind = 0;
    s.p = {strength, 50, 0, 0, 0, 0};
    CreateMesh(MosaicPartsOf(app), s, test::NoProgress());
    // Cell (7, 7) of the 11-point grid on the 220-pixel board, near its centre (110, 110).
    const int cell = (7 - 2) * 10 + (7 - 2) + 1;
    return std::hypot(app.mesh.CellX[cell] - 110.0, app.mesh.CellY[cell] - 110.0);
}

TEST_F(MeshFixture, PinchDrawsInnerCellsInAndBlowSwellsThem) {
    board(10, 10, 20);
    const double plain = distanceOfCellNearCentre(app, 0);
    EXPECT_LT(distanceOfCellNearCentre(app, 100), plain);
    EXPECT_GT(distanceOfCellNearCentre(app, -50), plain);
}

TEST_F(MeshFixture, WithoutAPictureTheWireFrameShowsMarkerColours) {
    board(4, 4, 20);
    settings.kind = 0;
    settings.colorMode = 4;
    CreateMesh(MosaicPartsOf(app), settings, display);
    const Bitmap32& b = app.bitmaps.ResultBmp;
    // Mode 4 gives cell k the colour (k, 1, 1); every cell is filled.
    EXPECT_EQ(app.mesh.CellColorCounter, 16);
    EXPECT_EQ(toColor(b.pixel(10, 10)).green(), 1);
    EXPECT_EQ(toColor(b.pixel(90, 90)).green(), 1);

    app.flags.PictureLoaded = true;
    CreateMesh(MosaicPartsOf(app), settings, display);
    EXPECT_EQ(b.pixel(10, 10).value, 0xFFFFFFFFu);
}

TEST_F(MeshFixture, CancelDuringTheWireFrameLeavesTheUncroppedPartlyDrawnBoard) {
    board(60, 90, 20); // board 1820, cropped to 1213 x 1820 when finished
    app.flags.PictureLoaded = true;
    settings.kind = 0;
    qint64 clock = 0;
    app.service.setClock([&] { return QDateTime::fromMSecsSinceEpoch(clock += 50); });
    int pumps = 0;
    t.onPump = [&] {
        if (++pumps == 6) app.flags.AbortRequested = true;
    };
    CreateMesh(MosaicPartsOf(app), settings, display);
    const Bitmap32& b = app.bitmaps.ResultBmp;
    ASSERT_EQ(b.width(), 1820);
    ASSERT_EQ(b.height(), 1820);
    EXPECT_EQ(app.mesh.CropRect, IntRect{});
    // The first grid columns come out as the bottom rows of the board (the lattice is mirrored).
    EXPECT_EQ(b.pixel(905, 1800).value & 0xFFFFFF, 0u);
    EXPECT_EQ(b.pixel(905, 20).value, 0xFFFFFFFFu);
    EXPECT_EQ(b.pixel(905, 100).value, 0xFFFFFFFFu);
}

TEST_F(MeshFixture, ABuildBeyondTheAvailableMemoryIsRefused) {
    // A spirograph built before: its result, cells, cut and kept square board stay as they are.
    board(20, 28, 10);
    app.flags.PictureLoaded = true;
    settings.kind = KindIndex(Kind::Spirograph);
    settings.p = {90, 65, 25, 13, 20, 0};
    ASSERT_TRUE(CreateMesh(MosaicPartsOf(app), settings, display));
    const QImage result = app.bitmaps.ResultBmp.image().copy();
    const QImage spare = app.engine.render.spareBoard.image().copy();
    ASSERT_FALSE(spare.isNull());
    const IntRect crop = app.mesh.CropRect;
    const int cells = app.mesh.CellCount, firstX = app.mesh.CellX[1], shiftX = app.shell.CentreShiftX;
    QStringList log;
    display.log = [&log](const QString& l) { log << l; };

    board(100000, 100000, 100);
    settings.kind = KindIndex(Kind::Circular);
    settings.p = {20, 0, 40, 0, 0, 0};
    EXPECT_FALSE(CreateMesh(MosaicPartsOf(app), settings, display));
    EXPECT_TRUE(app.flags.AbortRequested);
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_TRUE(t.dialogs.shown[0].text.contains(QStringLiteral("Not enough memory for this mesh")));
    EXPECT_EQ(log.size(), 1);
    EXPECT_TRUE(app.bitmaps.ResultBmp.image() == result);
    EXPECT_TRUE(app.engine.render.spareBoard.image() == spare);
    EXPECT_EQ(app.mesh.CropRect, crop);
    EXPECT_EQ(app.mesh.CellCount, cells);
    EXPECT_EQ(app.mesh.CellX[1], firstX);
    EXPECT_EQ(app.shell.CentreShiftX, shiftX);
}

// The boards drawn square and cropped by a copy keep the square board for the next build; a run
// of builds of several kinds and sizes in one program state gives the same meshes as each build
// in a fresh state.
TEST(KeptSquareBoard, BuildsAfterOtherBuildsEqualFreshOnes) {
    struct Step {
        Kind kind;
        std::array<int, 6> p;
        int cols, rows, cell;
        bool picture;
    };
    const Step steps[] = {
        {Kind::Spirograph, {90, 65, 25, 13, 20, 0}, 20, 28, 10, true},
        {Kind::Spirograph, {60, -40, 70, 20, 30, 10}, 20, 28, 10, true}, // no trace of the last curve
        {Kind::TwirlingSpiral, {0, 25, 0, 0, 20, 0}, 20, 28, 10, true},
        {Kind::Circular, {20, 0, 0, 0, 0, 0}, 20, 28, 10, true}, // drawn at its cropped size
        {Kind::Spirograph, {90, 65, 25, 13, 20, 0}, 20, 28, 10, true},
        {Kind::PinchAndBlow, {0, 50, 0, 0, 0, 0}, 20, 28, 10, false},  // square, marker fills
        {Kind::Spirograph, {90, 65, 25, 13, 20, 0}, 20, 28, 12, true}, // another board size
        {Kind::Spirograph, {90, 65, 25, 13, 20, 0}, 28, 20, 12, true}, // landscape
        {Kind::Spirograph, {90, 65, 25, 13, 20, 0}, 25, 25, 12, true}, // nothing cut
        {Kind::Spirograph, {90, 65, 25, 13, 20, 0}, 20, 28, 10, true},
    };
    auto build = [](test::TestApp& t, const Step& s) {
        App& app = t.app;
        app.random.seed(12345);
        app.flags.FormActivated = true;
        app.flags.PictureLoaded = s.picture;
        app.mesh.GridCols = s.cols;
        app.mesh.GridRows = s.rows;
        app.mesh.GridCellSize = s.cell;
        MeshSettings settings;
        settings.kind = KindIndex(s.kind);
        settings.p = s.p;
        EXPECT_TRUE(CreateMesh(MosaicPartsOf(app), settings, test::NoProgress()));
    };
    test::TestApp shared;
    int i = 0;
    for (const Step& s : steps) {
        ++i;
        test::TestApp fresh;
        build(fresh, s);
        build(shared, s);
        const App &a = shared.app, &b = fresh.app;
        ASSERT_FALSE(b.bitmaps.ResultBmp.isEmpty());
        EXPECT_TRUE(a.bitmaps.ResultBmp.image() == b.bitmaps.ResultBmp.image()) << "step " << i;
        EXPECT_EQ(a.mesh.CropRect, b.mesh.CropRect) << "step " << i;
        // Only the boards drawn square keep one; a board drawn at its cut lets it go.
        EXPECT_EQ(a.engine.render.spareBoard.isEmpty(), s.kind == Kind::Circular) << "step " << i;
        ASSERT_EQ(a.mesh.CellCount, b.mesh.CellCount) << "step " << i;
        // Entry 0 (the pattern centre) is only written by the kinds that have one.
        for (int e = s.kind == Kind::PinchAndBlow ? 1 : 0; e <= b.mesh.CellCount; ++e) {
            EXPECT_EQ(a.mesh.CellX[std::size_t(e)], b.mesh.CellX[std::size_t(e)]) << "step " << i;
            EXPECT_EQ(a.mesh.CellY[std::size_t(e)], b.mesh.CellY[std::size_t(e)]) << "step " << i;
        }
    }
}

} // namespace
} // namespace tv
