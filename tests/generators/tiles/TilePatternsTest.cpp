#include "generators/tiles/TilePatterns.h"
#include "core/App.h"
#include "generators/tiles/TruchetPanel.h"
#include "shell/languages/LanguageIO.h"
#include "tests/support/TestApp.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tv::test {
namespace {

// A 1200 x 800 picture, 40 tiles of 40 pixels a row, 3 points a side; board makers that record.
class TilePatternsTest : public ::testing::Test {
protected:
    TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;
    std::vector<std::string> calls;
    TileBoardMakers recorder;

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
        auto note = [this](std::string call) { calls.push_back(std::move(call)); };
        auto four = [](const char* name, int a, int b, int c, int d) {
            return std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + "," +
                   std::to_string(c) + "," + std::to_string(d) + ")";
        };
        recorder.tsuro = [note](int s, int c, int r) {
            note("Tsuro(" + std::to_string(s) + "," + std::to_string(c) + "," + std::to_string(r) + ")");
        };
        recorder.mixed = [note, four](int p, int c, int r, int s) { note(four("Mixed", p, c, r, s)); };
        recorder.lines = [note, four](int p, int c, int r, int s) { note(four("Lines", p, c, r, s)); };
        recorder.semiLine = [note, four](int p, int c, int r, int s) { note(four("SemiLine", p, c, r, s)); };
        recorder.cubistRect = [note](int cell) { note("Rect(" + std::to_string(cell) + ")"); };
        recorder.cubistTriangle = [note](int cell) { note("Triangle(" + std::to_string(cell) + ")"); };
    }
    std::vector<std::string> truchet(ui::RadioButton& choice) {
        calls.clear();
        choice.setChecked(true);
        CreateTruchetPattern(app, recorder);
        return calls;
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
    const TileBoardMakers real = RealTileBoardMakers(app);
    const Bitmap32& board = app.bitmaps.TileBmp;
    f.RBCubistRect.setChecked(true);
    CreateCubistPattern(app, real);
    ASSERT_EQ(board.width(), 600);
    ASSERT_EQ(board.height(), 400);
    EXPECT_GT(blackPixels(board), 5000);
    const int square = cornerTouches(board); // only where two jagged lines pass close by
    f.RBCubistTri.setChecked(true);
    CreateCubistPattern(app, real);
    ASSERT_EQ(board.width(), 600);
    EXPECT_GT(blackPixels(board), 5000);
    const int zigzag = cornerTouches(board);
    EXPECT_GT(zigzag, 1000);
    EXPECT_LT(20 * square, zigzag);
}

TEST_F(TilePatternsTest, NothingWithoutAPicture) {
    app.bitmaps.SourceBmp = Bitmap32();
    app.flags.PictureLoaded = false;
    EXPECT_EQ(TruchetRows(app), 0);
    EXPECT_EQ(truchet(f.RBTruchet2), Calls{});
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
    const TileBoardMakers real = RealTileBoardMakers(app);
    f.RBTruchet2.setChecked(true);
    CreateTruchetPattern(app, real);
    EXPECT_EQ(app.bitmaps.TileBmp.width(), 1600);
    EXPECT_EQ(app.bitmaps.TileBmp.height(), 1080);
    f.RBTruchet4.setChecked(true);
    CreateTruchetPattern(app, real);
    EXPECT_EQ(app.bitmaps.TileBmp.width(), 40 * 41);
    EXPECT_EQ(f.TruchetTile32.picture().width(), 41);
    // The 41-pixel tile fills the preview: a 176 x 176 view that stretches its picture.
    EXPECT_EQ(QSize(f.TruchetTile32.width(), f.TruchetTile32.height()), QSize(176, 176));
    EXPECT_TRUE(f.TruchetTile32.stretch());
    f.RBCubistRect.setChecked(true);
    CreateCubistPattern(app, real);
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

} // namespace
} // namespace tv::test
