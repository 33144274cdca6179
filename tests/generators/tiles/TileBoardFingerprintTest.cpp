// Fingerprints of the tile boards of kinds 23 and 24 and of the tile preview, on a small seeded
// fixture, for every board the panel can choose, made the ways the program makes them: the
// generator that pattern creation runs, "Submit" and the Tsuro sliders with "Auto-update". The
// values were taken from boards known to be right; any change to a pixel, a size or the order in
// which random numbers are drawn changes them.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "generators/tiles/TruchetPanel.h"
#include "shell/languages/LanguageIO.h"
#include "shell/patterns/PatternWiring.h"
#include "tests/support/PixelFingerprint.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

namespace tv {
namespace {

using test::Fingerprint;

// How a case gets its board: by calling the installed generator directly, by clicking the submit
// button, or by moving the amount bar while automatic redrawing is on.
enum class Way { Generator, Submit, TsuroSlider };

// One board with its expected fingerprints. The name also becomes part of the test's name, so it
// has to be unique and made of letters and digits only.
struct BoardCase {
    const char* name;
    Kind kind;
    Way way;
    // Sets the panel's controls before the board is made. It is a plain function pointer, so the
    // lambdas given for it cannot capture anything.
    void (*choose)(MainWindow&);
    std::uint64_t board;
    // Several cases share one preview value because their choices leave the preview alike; only
    // Mixed, LinesTwoPoints and SemiLineFivePoints have one of their own.
    std::uint64_t preview;
};

// A stroke of eleven joined points and one that starts anew, on the drawboard.
void DrawStrokes(MainWindow& f) {
    ui::ImageView& v = f.TileViewer32;
    // The viewer gets a fixed size before any mouse event, so that the positions below do not
    // depend on a real window layout.
    v.reportSize(525, 525);
    auto at = [](int x, int y) {
        ui::MouseEvent m;
        m.x = x, m.y = y, m.leftHeld = true;
        return m;
    };
    v.OnMouseDown(v, at(60, 40));
    // The first move repeats the press position (60, 40); the last one reaches (360, 210).
    for (int k = 0; k <= 10; ++k)
        v.OnMouseMove(v, at(60 + 30 * k, 40 + 17 * k));
    // Leaving the viewer breaks the stroke although the button stays held, so the next move starts
    // a new one at (200, 420) and is not joined to (360, 210). The handler is called only if one
    // is set.
    if (v.OnMouseLeave) v.OnMouseLeave(v);
    v.OnMouseMove(v, at(200, 420));
    v.OnMouseMove(v, at(260, 300));
    v.OnMouseUp(v, at(260, 300));
}

class TileBoardFingerprint : public ::testing::TestWithParam<BoardCase> {};

// Each case builds a fresh app, so the random numbers start from the same state and no case
// depends on another. The order of steps matters: language, generators and panel wiring first,
// then the picture and grid, then the case's choices, and last the action that makes the board.
TEST_P(TileBoardFingerprint, BoardAndPreviewAreAsBefore) {
    const BoardCase& c = GetParam();
    test::TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;
    LoadBuiltinLanguage(app);
    InstallPatternGenerators(app);
    WireTruchetPanel(app);
    app.bitmaps.SourceBmp = Bitmap32(300, 200); // 10 tiles a row give 7 rows
    app.flags.PictureLoaded = true;
    // The grid counts points, not cells: 300 / 10 + 1 = 31 columns and 200 / 10 + 1 = 21 rows.
    // These values have to be changed together with the picture's size.
    app.mesh.GridCellSize = 10;
    app.mesh.GridCols = 31;
    app.mesh.GridRows = 21;
    f.TsuroSizeBar.setPosition(33);
    // The slider cases later move this bar to 12. Starting from another value makes that a real
    // change.
    f.TsuroAmountBar.setPosition(10);
    c.choose(f);
    switch (c.way) {
    case Way::Generator:
        // The table of generators is indexed by kind, so this runs the same entry that pattern
        // creation would.
        app.creation.generators.generate[std::size_t(KindIndex(c.kind))]();
        break;
    case Way::Submit:
        f.SubmitTsBtn.click();
        break;
    case Way::TsuroSlider:
        // The box has to be on before the bar moves, as it is the move that makes the board.
        f.CBAutomatic.setChecked(true);
        f.TsuroAmountBar.setPosition(12);
        break;
    }
    // A blank board would have a stable fingerprint too, so the black pixels are counted first.
    // There have to be more of them than one full row holds: at least 301 on a board 300 pixels
    // wide.
    int black = 0; // the fixture draws lines, not a blank board
    for (int y = 0; y < app.bitmaps.TileBmp.height(); ++y)
        for (int x = 0; x < app.bitmaps.TileBmp.width(); ++x)
            black += sameColor(app.bitmaps.TileBmp.pixel(x, y), kBlack);
    EXPECT_GT(black, app.bitmaps.TileBmp.width()) << c.name;
    const std::uint64_t board = Fingerprint(app.bitmaps.TileBmp);
    // The preview is converted to the board's bitmap type so that both go through the same
    // fingerprint function.
    const std::uint64_t preview = Fingerprint(Bitmap32::fromImage(f.TruchetTile32.picture()));
    // Printed for passing cases too, in the sixteen-digit form of the table below, so that the
    // values got can be compared with it directly.
    std::printf("tile board %s %dx%d 0x%016" PRIx64 " preview 0x%016" PRIx64 "\n", c.name,
                app.bitmaps.TileBmp.width(), app.bitmaps.TileBmp.height(), board, preview);
    EXPECT_EQ(board, c.board);
    EXPECT_EQ(preview, c.preview);
}

// A change to any value set by a case, or to the shared setup above, calls for new fingerprints.
// The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(Boards, TileBoardFingerprint,
                         ::testing::Values(BoardCase{"Tsuro", Kind::TruchetTiles, Way::Generator,
                                                     [](MainWindow& f) { f.RBTruchet2.setChecked(true); },
                                                     0x006b46b064afe24bull, 0xa8c7f832281a39c5ull},
                                           BoardCase{"TsuroUnturned", Kind::TruchetTiles, Way::Generator,
                                                     [](MainWindow& f) {
                                                         f.RBTruchet2.setChecked(true);
                                                         // The only difference from the Tsuro case: the
                                                         // board's fingerprint changes and the preview's does
                                                         // not.
                                                         f.CBRandomRot.setChecked(false);
                                                     },
                                                     0x0dfe2ba5c83f77fbull, 0xa8c7f832281a39c5ull},
                                           BoardCase{"Mixed", Kind::TruchetTiles, Way::Generator,
                                                     [](MainWindow& f) {
                                                         f.RBTruchet3.setChecked(true);
                                                         f.RBMixedTr.setChecked(true);
                                                     },
                                                     0x147134577a61d83bull, 0x0109aadd4792e421ull},
                                           BoardCase{"LinesTwoPoints", Kind::TruchetTiles, Way::Generator,
                                                     [](MainWindow& f) {
                                                         f.RBTruchet3.setChecked(true);
                                                         f.RBLinesTr.setChecked(true);
                                                         f.TruchetLines.setValue(2);
                                                     },
                                                     0x8d7bddf88ec97000ull, 0x4d253bc42b3dbf95ull},
                                           BoardCase{"SemiLineFivePoints", Kind::TruchetTiles, Way::Generator,
                                                     [](MainWindow& f) {
                                                         f.RBTruchet4.setChecked(true);
                                                         f.TruchetLines.setValue(5);
                                                     },
                                                     0xbc9004069956b18bull, 0x0f22e5a656d5a7e9ull},
                                           BoardCase{"CubistRect", Kind::CubistLines, Way::Generator,
                                                     [](MainWindow& f) {
                                                         f.RBCubistRect.setChecked(true);
                                                         // All four bars are set here, whereas the triangle
                                                         // case below leaves them as the fresh window has
                                                         // them.
                                                         f.CubeRandBar.setPosition(7);
                                                         f.CubeDensBar.setPosition(4);
                                                         f.CubeBoostBar.setPosition(3);
                                                         f.CubeSizeBar.setPosition(1);
                                                     },
                                                     0xb713bf414151be47ull, 0xa8c7f832281a39c5ull},
                                           BoardCase{"CubistTriangle", Kind::CubistLines, Way::Generator,
                                                     [](MainWindow& f) { f.RBCubistTri.setChecked(true); },
                                                     0x51ee51d7b25aa93aull, 0xa8c7f832281a39c5ull},
                                           BoardCase{"ManualEightfold", Kind::TruchetTiles, Way::Submit,
                                                     [](MainWindow& f) {
                                                         f.RBTruchet1.setChecked(true);
                                                         f.RBTr8x.setChecked(true);
                                                         // The strokes come last, because the symmetry is
                                                         // stored with every stroke point as it is drawn;
                                                         // choosing it afterwards would not change the points
                                                         // already recorded.
                                                         DrawStrokes(f);
                                                     },
                                                     0xb80ff116189984aeull, 0xa8c7f832281a39c5ull},
                                           // The twofold tile is not its own quarter turn, so the turns from cell to cell show.
        BoardCase{"ManualTwofold", Kind::TruchetTiles, Way::Submit,
                  [](MainWindow& f) {
                      f.RBTruchet1.setChecked(true);
                      f.RBTr2x.setChecked(true);
                      DrawStrokes(f);
                  },
                  0xeac6e011095a738eull, 0xa8c7f832281a39c5ull},
        BoardCase{"ManualFourfoldUnturnedBySlider", Kind::TruchetTiles,
                                                     Way::TsuroSlider,
                                                     [](MainWindow& f) {
                                                         f.RBTruchet1.setChecked(true);
                                                         f.RBTr4x.setChecked(true);
                                                         f.RedrawSpin.setValue(9);
                                                         // With the turns off, this case covers a hand-drawn
                                                         // tile that is laid unturned, and shows that the
                                                         // amount bar remakes such boards too, not just Tsuro
                                                         // ones.
                                                         f.CBRandomRot.setChecked(false);
                                                         DrawStrokes(f);
                                                     },
                                                     0x376c4ac9e60ed36full, 0xa8c7f832281a39c5ull},
                                           BoardCase{"TsuroBySlider", Kind::TruchetTiles, Way::TsuroSlider,
                                                     [](MainWindow& f) { f.RBTruchet2.setChecked(true); },
                                                     0x2a9af664b04da718ull, 0xa8c7f832281a39c5ull}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
