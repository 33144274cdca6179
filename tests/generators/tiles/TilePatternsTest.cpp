#include "generators/tiles/TilePatterns.h"
#include "core/App.h"
#include "core/Random.h"
#include "generators/tiles/TileControls.h"
#include "generators/tiles/TileDrawboard.h"
#include "generators/tiles/TruchetPanel.h"
#include "shell/languages/LanguageIO.h"
#include "tests/support/NoProgress.h"
#include "tests/support/TestApp.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tv::test {
namespace {

// The board a Truchet setting asks for, with the numbers it is drawn with; nothing for the manual
// choice (whose board the panel makes) and for none.
std::vector<std::string> boardCall(const TruchetSettings& s) {
    auto four = [&s](const char* name) {
        return std::string(name) + "(" + std::to_string(s.points) + "," + std::to_string(s.columns) + "," +
               std::to_string(s.rows) + "," + std::to_string(s.tileSize) + ")";
    };
    switch (s.kind) {
    case TruchetBoardKind::Tsuro:
        return {"Tsuro(" + std::to_string(s.tileSize) + "," + std::to_string(s.columns) + "," +
                std::to_string(s.rows) + ")"};
    case TruchetBoardKind::Mixed:
        return {four("Mixed")};
    case TruchetBoardKind::Lines:
        return {four("Lines")};
    case TruchetBoardKind::SemiLine:
        return {four("SemiLine")};
    case TruchetBoardKind::None:
    case TruchetBoardKind::Manual:
        break;
    }
    return {};
}

// A 1200 x 800 picture, 40 tiles of 40 pixels a row, 3 points a side.
class TilePatternsTest : public ::testing::Test {
protected:
    TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;

    void SetUp() override {
        LoadBuiltinLanguage(app);
        app.bitmaps.SourceBmp = Bitmap32(1200, 800);
        app.flags.PictureLoaded = true;
        app.mesh.GridCellSize = 20;
        app.mesh.GridCols = 30;
        app.mesh.GridRows = 20;
        f.TsuroAmountBar.setPosition(40);
        f.TsuroSizeBar.setPosition(40);
        f.TruchetLines.setValue(3);
    }
    std::vector<std::string> truchet(ui::RadioButton& choice) {
        choice.setChecked(true);
        return boardCall(ReadTruchetSettings(app));
    }
};

using Calls = std::vector<std::string>;

TEST_F(TilePatternsTest, TruchetChoiceDispatches) {
    EXPECT_EQ(truchet(f.RBTruchet2), Calls{"Tsuro(40,40,27)"});
    f.RBMixedTr.setChecked(true);
    EXPECT_EQ(truchet(f.RBTruchet3), Calls{"Mixed(3,40,27,40)"});
    f.RBLinesTr.setChecked(true);
    EXPECT_EQ(truchet(f.RBTruchet3), Calls{"Lines(3,40,27,40)"});
    EXPECT_EQ(truchet(f.RBTruchet4), Calls{"SemiLine(3,40,27,40)"});
    EXPECT_EQ(truchet(f.RBTruchet1), Calls{});
    CreateTruchetPattern(app);
    EXPECT_TRUE(app.bitmaps.TileBmp.isEmpty()); // the manual board is the panel's
}

// Places where two black pixels touch only at a corner: slanted lines have them all along, lines
// along the axes (which meet their next stroke at its first pixel) only where two pass close by.
int cornerTouches(const Bitmap32& b) {
    auto black = [&](int x, int y) { return (b.pixel(x, y).value & 0xFFFFFFu) == 0; };
    int n = 0;
    for (int y = 0; y + 1 < b.height(); ++y)
        for (int x = 0; x + 1 < b.width(); ++x) {
            const bool a = black(x, y), r = black(x + 1, y), d = black(x, y + 1), rd = black(x + 1, y + 1);
            n += (a && rd && !r && !d) + (r && d && !a && !rd);
        }
    return n;
}

int blackPixels(const Bitmap32& b) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += (b.pixel(x, y).value & 0xFFFFFFu) == 0;
    return n;
}

// The radio buttons choose the board: square waves for "Rectangular", zig-zags for "Triangular",
// each on the 600 x 400 board of the grid and the picture's aspect.
TEST_F(TilePatternsTest, CubistChoiceDrawsItsOwnLines) {
    const Bitmap32& board = app.bitmaps.TileBmp;
    f.RBCubistRect.setChecked(true);
    CreateCubistPattern(app);
    ASSERT_EQ(board.width(), 600);
    ASSERT_EQ(board.height(), 400);
    EXPECT_GT(blackPixels(board), 5000);
    const int square = cornerTouches(board); // only where two jagged lines pass close by
    f.RBCubistTri.setChecked(true);
    CreateCubistPattern(app);
    ASSERT_EQ(board.width(), 600);
    EXPECT_GT(blackPixels(board), 5000);
    const int zigzag = cornerTouches(board);
    EXPECT_GT(zigzag, 1000);
    EXPECT_LT(20 * square, zigzag);
}

TEST_F(TilePatternsTest, NothingWithoutAPicture) {
    app.bitmaps.SourceBmp = Bitmap32();
    app.flags.PictureLoaded = false;
    EXPECT_EQ(ReadTruchetSettings(app).rows, 0);
    f.RBTruchet2.setChecked(true);
    CreateTruchetPattern(app);
    int runs = 0;
    app.hooks.createMosaic = [&runs](const ui::Control*) { ++runs; };
    WireTruchetPanel(app);
    f.TsuroSizeBar.setPosition(50); // CreateTsuro: labels only
    EXPECT_EQ(f.TsuroLbl1.caption(), "50");
    f.SubmitTsBtn.click();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(app.bitmaps.TileBmp.isEmpty());
}

TEST_F(TilePatternsTest, RealBoardsFillTheTileBitmap) {
    f.RBTruchet2.setChecked(true);
    CreateTruchetPattern(app);
    EXPECT_EQ(app.bitmaps.TileBmp.width(), 1600);
    EXPECT_EQ(app.bitmaps.TileBmp.height(), 1080);
    f.RBTruchet4.setChecked(true);
    CreateTruchetPattern(app);
    EXPECT_EQ(app.bitmaps.TileBmp.width(), 40 * 41);
    EXPECT_EQ(f.TruchetTile32.picture().width(), 41);
    // The 41-pixel tile fills the preview: a 176 x 176 view that stretches its picture.
    EXPECT_EQ(QSize(f.TruchetTile32.width(), f.TruchetTile32.height()), QSize(176, 176));
    EXPECT_TRUE(f.TruchetTile32.stretch());
    f.RBCubistRect.setChecked(true);
    CreateCubistPattern(app);
    EXPECT_EQ(app.bitmaps.TileBmp.width(), 600);
    EXPECT_EQ(app.bitmaps.TileBmp.height(), 400);
}

class TruchetPanelTest : public TilePatternsTest {
protected:
    int runs = 0;
    const ui::Control* lastSender = nullptr;
    void SetUp() override {
        TilePatternsTest::SetUp();
        app.hooks.createMosaic = [this](const ui::Control* sender) {
            ++runs;
            lastSender = sender;
        };
        WireTruchetPanel(app);
    }
    ui::MouseEvent at(int x, int y) {
        ui::MouseEvent m;
        m.x = x, m.y = y, m.leftHeld = true;
        return m;
    }
};

TEST_F(TruchetPanelTest, ShapeChoiceIsEnabledOnlyForTheRandomPattern) {
    EXPECT_FALSE(f.RBMixedTr.enabled()); // "Tsuro patterns" at start
    EXPECT_FALSE(f.RBLinesTr.enabled());
    f.RBTruchet3.click();
    EXPECT_TRUE(f.RBMixedTr.enabled());
    EXPECT_TRUE(f.RBLinesTr.enabled());
    f.RBTruchet4.click();
    EXPECT_FALSE(f.RBMixedTr.enabled());
}

TEST_F(TruchetPanelTest, TsuroSlidersRebuildAndRenderOutsideARun) {
    f.CBAutomatic.setChecked(true);
    f.TsuroAmountBar.setPosition(20);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(app.bitmaps.TileBmp.width(), 800);
    EXPECT_FALSE(f.TruchetBaseImg.visible());
    app.flags.Busy = true;
    f.TsuroAmountBar.setPosition(30);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(app.bitmaps.TileBmp.width(), 800);
    app.flags.Busy = false;
    f.RandomTsBtn.click();
    EXPECT_EQ(lastSender, &f.RandomTsBtn);
}

TEST_F(TruchetPanelTest, ManualChoiceShowsTheDrawboardAndKeepsItsStrokes) {
    f.RBTruchet1.setChecked(true);
    EXPECT_TRUE(f.TilePanel.visible());
    EXPECT_TRUE(f.TabDraw.tabVisible());
    EXPECT_EQ(f.PageControl0.activePage(), &f.TabDraw);
    EXPECT_EQ(app.tiles.Board.width(), 509 + 16);
    EXPECT_EQ(f.TileViewer32.picture().width(), 525);
    f.RandomTsBtn.click(); // no new board for the manual choice
    EXPECT_EQ(runs, 0);

    f.TileViewer32.reportSize(525, 525);
    ui::ImageView& v = f.TileViewer32;
    f.RBTr8x.setChecked(true);
    v.OnMouseDown(v, at(100, 100));
    for (int k = 0; k <= 10; ++k)
        v.OnMouseMove(v, at(100 + 10 * k, 100 + 5 * k));
    v.OnMouseMove(v, at(700, 100)); // off the board: not recorded, the line breaks
    v.OnMouseMove(v, at(300, 300));
    v.OnMouseUp(v, at(300, 300));
    ASSERT_EQ(app.tiles.TileStrokes.size(), 12u);
    EXPECT_FALSE(app.tiles.TileStrokes[0].joined);
    EXPECT_TRUE(app.tiles.TileStrokes[10].joined);
    EXPECT_FALSE(app.tiles.TileStrokes[11].joined);
    EXPECT_EQ(app.tiles.TileStrokes[11].type, 8);
    v.OnMouseMove(v, at(310, 310)); // pen up: nothing
    EXPECT_EQ(app.tiles.TileStrokes.size(), 12u);

    f.TruchetLines.setValue(4); // a new board, the strokes stay
    EXPECT_EQ(app.tiles.TileStrokes.size(), 12u);
    f.SubmitTsBtn2.click();
    EXPECT_EQ(runs, 1);
    // Accuracy 5 on the 524-pixel board of 4 points a side: 54-pixel tiles, no margin to cut.
    EXPECT_EQ(app.bitmaps.TileBmp.width(), 40 * 54);
    EXPECT_EQ(app.bitmaps.TileBmp.height(), 27 * 54);
    f.EraseTileBtn.click();
    EXPECT_TRUE(app.tiles.TileStrokes.empty());
}

TEST_F(TruchetPanelTest, LoadedTilePictureIsTracedOnTheDrawboard) {
    f.RBTruchet1.setChecked(true);
    const int side = app.tiles.Board.width();
    QImage picture(60, 30, QImage::Format_RGB32); // left half dark, right half light
    picture.fill(QColor(40, 40, 40));
    for (int y = 0; y < 30; ++y)
        for (int x = 30; x < 60; ++x)
            picture.setPixel(x, y, qRgb(250, 250, 250));
    const QString file = t.dir.filePath("tile.png");
    ASSERT_TRUE(picture.save(file));

    t.dialogs.fileReplies.push_back(file);
    f.LoadTruchetMenu.click();
    ASSERT_EQ(t.dialogs.count(ScriptedDialogHost::Shown::What::OpenFile), 1);
    EXPECT_EQ(t.dialogs.shown[0].file.folder, app.folders.DesktopDir);
    EXPECT_EQ(app.tiles.Board.width(), side); // stretched into the board inside its margin
    EXPECT_TRUE(sameColor(app.tiles.Board.pixel(100, side / 2), kBlack));
    EXPECT_TRUE(sameColor(app.tiles.Board.pixel(side - 100, side / 2), kWhite));
    EXPECT_EQ(f.TruchetTile32.picture().width(), 40);
    EXPECT_TRUE(f.TruchetBaseImg.visible());
    EXPECT_TRUE(app.tiles.TileStrokes.empty()); // a picture to trace, not part of the tile

    const QImage before = app.tiles.Board.image();
    const QString broken = t.dir.filePath("broken.png");
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("\x89PNG not really");
    out.close();
    t.dialogs.fileReplies.push_back(broken);
    f.LoadTruchetMenu.click();
    ASSERT_EQ(t.dialogs.messages().size(), 1u); // said why, the drawboard stays
    EXPECT_EQ(app.tiles.Board.image(), before);
}

// A board is drawn column by column with the gauge following and the window answering; a slider
// moved meanwhile starts no second board on the same bitmap.
TEST_F(TruchetPanelTest, TsuroBoardShowsItsProgressAndAnswersWithoutStartingAnother) {
    f.CBAutomatic.setChecked(true);
    int pumps = 0, shownMax = 0;
    bool gaugeShown = false;
    t.onPump = [&] {
        if (pumps++ == 0) {
            gaugeShown = f.GaugeBar.visible();
            shownMax = f.GaugeBar.maxValue();
            f.TsuroAmountBar.setPosition(30); // arrives while the board is drawn
        }
    };
    f.TsuroAmountBar.setPosition(20);
    EXPECT_GT(pumps, 0);
    EXPECT_TRUE(gaugeShown);
    EXPECT_EQ(shownMax, 20);
    EXPECT_FALSE(f.GaugeBar.visible());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(app.bitmaps.TileBmp.width(), 20 * 40);
    EXPECT_FALSE(app.flags.Busy);
}

// The boards from plain settings, where the panel cannot easily reach: every kind's board and
// preview size, none for the manual choice, for "Random Truchet pattern" without a shape and for a
// board without rows (the board before stays).
struct TruchetBoardCase {
    TruchetSettings settings;
    QSize board;   // empty: the board before stays
    QSize preview; // empty: no tile to preview
};

class TruchetBoardFromSettings : public ::testing::TestWithParam<TruchetBoardCase> {};

TEST_P(TruchetBoardFromSettings, DrawsTheBoardItNames) {
    const TruchetBoardCase& c = GetParam();
    Random random;
    random.seed(7);
    Bitmap32 board(3, 2);
    const Bitmap32 tile = DrawTruchetBoard(c.settings, board, random, NoProgress());
    EXPECT_EQ(QSize(board.width(), board.height()), c.board.isEmpty() ? QSize(3, 2) : c.board);
    EXPECT_EQ(QSize(tile.width(), tile.height()), c.preview.isEmpty() ? QSize(0, 0) : c.preview);
}

TruchetSettings Settings(TruchetBoardKind kind, int points, int tileSize, int columns, int rows) {
    TruchetSettings s;
    s.kind = kind;
    s.points = points;
    s.tileSize = tileSize;
    s.columns = columns;
    s.rows = rows;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TruchetBoardFromSettings,
    ::testing::Values(
        TruchetBoardCase{Settings(TruchetBoardKind::Tsuro, 3, 25, 10, 4), {250, 100}, {}},
        TruchetBoardCase{Settings(TruchetBoardKind::Tsuro, 3, 100, 3, 1), {300, 100}, {}},
        // Two points a side: thirds of the side, 3 x 33 + 1 = 100.
        TruchetBoardCase{Settings(TruchetBoardKind::Mixed, 2, 100, 3, 2), {300, 200}, {100, 100}},
        // Five points: quarters, 4 x 25 + 1 = 101.
        TruchetBoardCase{Settings(TruchetBoardKind::Lines, 5, 100, 2, 3), {202, 303}, {101, 101}},
        TruchetBoardCase{Settings(TruchetBoardKind::SemiLine, 4, 25, 10, 1), {250, 25}, {25, 25}},
        TruchetBoardCase{Settings(TruchetBoardKind::Tsuro, 3, 40, 10, 0), {}, {}},
        TruchetBoardCase{Settings(TruchetBoardKind::Mixed, 3, 40, 10, 0), {}, {}},
        TruchetBoardCase{Settings(TruchetBoardKind::None, 3, 40, 10, 5), {}, {}},
        TruchetBoardCase{Settings(TruchetBoardKind::Manual, 3, 40, 10, 5), {}, {}}));

// The manual board from the drawboard's state: a tile of the accuracy's size in every cell, turned
// from cell to cell only with random rotations.
TEST(ManualTruchetBoardFromSettings, TakesTheTileOfTheStrokesAndTurnsItOnlyWhenAsked) {
    TileState tiles;
    PrepareTileDrawboard(tiles, 3, 1.0);
    bool continues = false;
    for (int k = 0; k <= 20; ++k) // a slanted stroke across the top left
        DrawTileStroke(tiles, continues, 2, 3, 20 + 5 * k, 30 + 2 * k);
    TruchetSettings s = Settings(TruchetBoardKind::Manual, 3, 25, 4, 3);
    s.accuracy = 10; // the largest tile: 525 / 3 = 175, its scaled margin of 2 cut away on each side
    Random random;
    random.seed(3);
    s.randomRotations = false;
    const Bitmap32 plain = MakeManualTruchetBoard(s, tiles, random, NoProgress());
    ASSERT_EQ(QSize(plain.width(), plain.height()), QSize(4 * 171, 3 * 171));
    s.randomRotations = true;
    const Bitmap32 turned = MakeManualTruchetBoard(s, tiles, random, NoProgress());
    ASSERT_EQ(QSize(turned.width(), turned.height()), QSize(4 * 171, 3 * 171));
    auto cell = [](const Bitmap32& b, int col, int row) {
        return b.image().copy(col * 171, row * 171, 171, 171);
    };
    int unlike = 0;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(cell(plain, col, row), cell(plain, 0, 0));
            unlike += cell(turned, col, row) != cell(plain, 0, 0);
        }
    EXPECT_GT(unlike, 0);
}

// Without a variant the Cubist board stays as it was.
TEST(CubistBoardFromSettings, DrawsOnlyTheChosenVariant) {
    CubistSettings s;
    s.lines.width = 120;
    s.lines.height = 80;
    Random random;
    random.seed(5);
    Bitmap32 board(3, 2);
    s.variant = CubistVariant::None;
    DrawCubistBoard(s, board, random);
    EXPECT_EQ(QSize(board.width(), board.height()), QSize(3, 2));
    for (const CubistVariant variant : {CubistVariant::Rectangular, CubistVariant::Triangular}) {
        s.variant = variant;
        DrawCubistBoard(s, board, random);
        EXPECT_EQ(QSize(board.width(), board.height()), QSize(120, 80));
    }
}

// The memory rule of a new board: its whole run must fit in what is available and what the
// previous board and result hold, but the new board itself is drawn while those are still held.
TEST(TileBoardRefusal, TheRunMustFitAndTheNewBoardBesideThePreviousOne) {
    constexpr std::int64_t side = 1000; // a million pixels
    const std::uint64_t need = TileBoardBytes(std::uint64_t(side * side));
    const std::uint64_t board = std::uint64_t(side * side) * 4;
    ASSERT_GT(need, board);
    struct Case {
        const char* name;
        std::int64_t width, height;
        BoardMemory memory;
        TruchetBoardKind kind;
        const char* says; // empty: the board is made
    };
    const Case cases[] = {
        {"memory not known", side, side, {0, 0}, TruchetBoardKind::Tsuro, ""},
        {"just enough", side, side, {need, 0}, TruchetBoardKind::Tsuro, ""},
        {"a byte short", side, side, {need - 1, 0}, TruchetBoardKind::Mixed, "a smaller tile size"},
        {"the rest from the previous board", side, side, {board, need}, TruchetBoardKind::Tsuro, ""},
        {"no room for the board", side, side, {board - 1, need}, TruchetBoardKind::Manual, "lower accuracy"},
        {"past int indexes", 40000, 20000, {0, 0}, TruchetBoardKind::SemiLine, "fewer tiles across"},
    };
    for (const Case& c : cases) {
        const QString why = TileBoardRefusal(c.width, c.height, c.memory, c.kind);
        EXPECT_EQ(why.isEmpty(), *c.says == 0) << c.name << ": " << why.toStdString();
        EXPECT_TRUE(why.contains(QString::fromLatin1(c.says))) << c.name << ": " << why.toStdString();
    }
}

} // namespace
} // namespace tv::test
