#include "shell/patterns/PatternCreation.h"
#include "core/PatternKinds.h"
#include "core/panels/ExtractPanel.h"
#include "engine/mesh/ParameterSnapshot.h"
#include "shell/startup/ProgramLife.h"
#include "tests/shell/patterns/CreationFixture.h"
#include "tests/support/SmallFileSystem.h"

#include <QFile>
#include <algorithm>
#include <stdexcept>

namespace tv::test {
namespace {

// Used where one step matters and the others may vary; tests that care about order or extra steps
// compare the whole list.
bool contains(const std::vector<std::string>& calls, const std::string& step) {
    return std::find(calls.begin(), calls.end(), step) != calls.end();
}

// With the sliders as at the last run, only senders that change something the slider snapshot
// cannot see make a new mesh pattern.
struct SkipCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the window
    // as their argument.
    void (*act)(MainWindow&);
    bool runs;
};

// CreationTest already is a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SkipMatrix : public CreationTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipMatrix, UnchangedSlidersSkipOnlyCoveredSenders) {
    givePicture();
    setKind(1);
    f.CBMeshOnly.setChecked(false); // full renders wait for the release
    // Records the present slider positions as those of the last run. Without it the sliders could
    // count as changed, and the senders expected to be skipped would make a mesh. It has to come
    // after setKind and before the control is used.
    SaveParameterSnapshot(app);
    GetParam().act(f);
    EXPECT_EQ(contains(calls, "mesh1"), GetParam().runs) << GetParam().name;
    EXPECT_FALSE(app.flags.Busy);
}

INSTANTIATE_TEST_SUITE_P(
    Senders, SkipMatrix,
    ::testing::Values(SkipCase{"slider released unmoved", [](MainWindow& f) { f.TrackBarP2.release(); },
                               false},
                      SkipCase{"paper box", [](MainWindow& f) { f.PaperBox.select(0); }, false},
                      SkipCase{"mesh size", [](MainWindow& f) { f.MeshSpin.setValue(25); }, true},
                      SkipCase{"line width", [](MainWindow& f) { f.LineSpin.setValue(3); }, true},
                      SkipCase{"keep shape",
                               [](MainWindow& f) {
                                   f.CBMeshOnly.setChecked(true); // live updates: the box asks at once
                                   f.KeepShape.setChecked(true);
                               },
                               true},
                      SkipCase{"update button", [](MainWindow& f) { f.UpdateBtn.click(); }, true},
                      SkipCase{"glass effect", [](MainWindow& f) { f.GlassFX.setChecked(true); }, true}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may not hold spaces, so "paper box" becomes paper_box.
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(CreationTest, MovedSliderRendersLiveWithWireFrameAndOnReleaseWithout) {
    givePicture();
    setKind(0);
    SaveParameterSnapshot(app);
    f.TrackBarP1.setPosition(10); // wire frame only: the mesh follows the slider
    EXPECT_EQ(calls, (std::vector<std::string>{"mesh0"}));
    EXPECT_EQ(f.ValueP1.caption(), "10");
    f.TrackBarP1.release();
    // The mesh was already made while the slider moved, so the release finds nothing changed and
    // adds no step.
    EXPECT_EQ(calls.size(), 1u);

    // Cleared before the box is switched off, so the empty list below also shows that switching it
    // off starts no run by itself.
    calls.clear();
    f.CBMeshOnly.setChecked(false);
    f.TrackBarP1.setPosition(20); // moving alone does nothing
    EXPECT_TRUE(calls.empty());
    f.TrackBarP1.release();
    EXPECT_EQ(calls, (std::vector<std::string>{"mesh0", "render"}));
}

// The smart grid shows its own result; after "Update" the view shows it whole (fitted), not a
// corner at the zoom of the picture shown before.
TEST_F(CreationTest, SmartGridResultIsFittedAfterUpdate) {
    app.bitmaps.SourceBmp = app.bitmaps.WorkSourceBmp = Bitmap32(64, 48);
    app.flags.PictureLoaded = true;
    f.Viewer.reportViewSize(400, 300);
    f.Viewer.setPicture(QImage(40, 30, QImage::Format_ARGB32));
    f.Viewer.setZoom(300);
    // Stands in for the smart grid: like the real one it puts its own result into the view, here
    // larger than the view and of another shape than the picture shown before, so a zoom left at
    // 300 would be noticed.
    app.creation.generators.generate[std::size_t(KindIndex(Kind::SmartMesh))] = [this] {
        app.bitmaps.ResultBmp = Bitmap32(800, 900);
        f.Viewer.setPicture(app.bitmaps.ResultBmp.image());
    };
    app.shell.PatternKind = KindIndex(Kind::SmartMesh);
    CreateMosaic(app, &f.UpdateBtn);
    ASSERT_EQ(f.Viewer.picture().width(), 800);
    // The view is 400 x 300 and the result 800 x 900. Width would allow 50 percent, height 33.3,
    // and the smaller one is needed to show it whole.
    EXPECT_NEAR(f.Viewer.zoom(), 100.0 * 300 / 900, 1e-4);
    EXPECT_LE(f.Viewer.drawnHeight(), 300.0 + 1e-6);
    EXPECT_NEAR(app.engine.FitZoom, 100.0 * 300 / 900, 1e-4);
}

TEST_F(CreationTest, UpdateWithWireFrameOnRendersFullyAndTurnsTheBoxBackOn) {
    givePicture();
    setKind(2);
    ASSERT_TRUE(f.CBMeshOnly.checked());
    f.UpdateBtn.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"mesh2", "render"}));
    // The box is off while the generators run, which is why a render follows the mesh; the next
    // check sees it on again.
    EXPECT_FALSE(wireFrameDuringRun);
    EXPECT_TRUE(f.CBMeshOnly.checked());
    EXPECT_FALSE(app.creation.UpdateOnRelease); // the box's handler ran on the way back
}

TEST_F(CreationTest, LineHalftoneKeepsWireFrameOnUpdate) {
    givePicture();
    setKind(21);
    f.UpdateBtn.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"gen21"}));
    // This kind is the exception to the test above: the box stays on during the run.
    EXPECT_TRUE(wireFrameDuringRun);
}

TEST_F(CreationTest, LongKindShowsCancelWhichStopsTheRunAndNestedCallsReturn) {
    givePicture();
    setKind(7);
    f.AutoSave.setChecked(true);
    bool abortSeen = false;
    during = [&] {
        during = nullptr;
        EXPECT_EQ(f.UpdateBtn.caption(), "Cancel");
        CreateMosaic(app, &f.LineSpin); // nested: returns at once
        f.UpdateBtn.click();            // the button now cancels
        // The second click does not stop anything itself. It raises a flag for the running
        // generator to notice, and the flag must be read here because the end of the run clears
        // it.
        abortSeen = app.flags.AbortRequested;
    };
    f.UpdateBtn.click();
    EXPECT_TRUE(abortSeen);
    EXPECT_EQ(calls, (std::vector<std::string>{"mesh7", "render"}));
    EXPECT_EQ(f.UpdateBtn.caption(), "Update mosaic");
    EXPECT_FALSE(app.flags.AbortRequested);
    EXPECT_FALSE(app.flags.Busy);
    EXPECT_FALSE(app.flags.Creating);
    // Nothing was saved earlier in this test, so the missing file shows that the cancelled run
    // wrote none, although automatic saving is on.
    EXPECT_FALSE(QFile::exists(resultFile())); // a cancelled run keeps the last good picture
    EXPECT_EQ(f.StatusBar.panelText(1), " Ready");

    calls.clear();
    f.UpdateBtn.click(); // idle again: the button creates
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(QFile::exists(resultFile()));
}

TEST_F(CreationTest, QuickKindsNeverShowCancel) {
    givePicture();
    for (int kind = 0; kind <= 6; ++kind) {
        setKind(kind);
        // Emptied for each kind, so a caption kept from the kind before cannot pass for this one.
        captionDuringRun.clear();
        f.UpdateBtn.click();
        EXPECT_EQ(captionDuringRun, "Update mosaic") << kind;
    }
}

TEST_F(CreationTest, ThrowingGeneratorLeavesEverythingRestored) {
    givePicture();
    setKind(8);
    // Collects the wait cursor's changes in order. Exactly one true and one false means it was set
    // once and given back once, even though the run ended in an exception.
    std::vector<bool> cursor;
    app.service.onOverrideCursor = [&](bool busy, ui::Cursor shape) {
        EXPECT_EQ(shape, ui::Cursor::Wait);
        cursor.push_back(busy);
    };
    // The return type has to be written out: a lambda that only throws would be deduced as
    // returning void and would not fit the generator's signature.
    app.creation.generators.createMesh[8] = [this]() -> bool {
        EXPECT_EQ(f.UpdateBtn.caption(), "Cancel");
        // Changes the status text before failing, so that " Ready" afterwards proves it was put
        // back and not merely left alone.
        f.StatusBar.setPanelText(1, " Drawing the mesh");
        throw std::runtime_error("out of cells");
    };
    f.UpdateBtn.click();
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    EXPECT_EQ(t.dialogs.messages()[0], "out of cells");
    EXPECT_EQ(f.UpdateBtn.caption(), "Update mosaic");
    EXPECT_FALSE(app.creation.UpdateButtonAborts);
    EXPECT_EQ(f.StatusBar.panelText(1), " Ready");
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
    EXPECT_TRUE(f.CBMeshOnly.checked());
    EXPECT_FALSE(app.flags.Busy);
    EXPECT_FALSE(app.flags.Creating);
    EXPECT_FALSE(app.flags.AbortRequested);
    // The button creates again afterwards.
    app.creation.generators.createMesh[8] = [this] {
        note("mesh8");
        return true;
    };
    f.UpdateBtn.click();
    EXPECT_TRUE(contains(calls, "mesh8"));
}

struct SaveCase {
    int kind;
    // False passes a null sender to CreateMosaic, a run that no control asked for.
    bool byUpdateButton;
    bool saves;
};

class AutomaticSave : public CreationTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(AutomaticSave, ResultJpgAfterRunsThatFinish) {
    const SaveCase c = GetParam();
    givePicture();
    setKind(c.kind);
    f.AutoSave.setChecked(true);
    CreateMosaic(app, c.byUpdateButton ? &f.UpdateBtn : nullptr);
    EXPECT_EQ(QFile::exists(resultFile()), c.saves) << c.kind;
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndSenders, AutomaticSave,
    ::testing::Values(SaveCase{0, true, true}, SaveCase{3, true, true}, SaveCase{8, true, true},
                      SaveCase{8, false, true}, SaveCase{9, true, true}, SaveCase{9, false, false},
                      SaveCase{10, true, true}, SaveCase{10, false, false}, SaveCase{11, false, true},
                      SaveCase{12, true, false}, SaveCase{13, true, false}, SaveCase{14, true, true},
                      SaveCase{15, true, false}, SaveCase{16, true, false}, SaveCase{17, true, false},
                      SaveCase{18, true, false}, SaveCase{19, true, false}, SaveCase{20, true, false},
                      SaveCase{21, true, true}, SaveCase{22, false, true}, SaveCase{23, true, true},
                      SaveCase{24, true, true}));

// An automatic save that finds no room keeps the old Result.jpg and says why, once: every
// later run would fail the same way. Once a save works again, a new failure is told again.
TEST_F(CreationTest, AutomaticSaveThatFailsIsToldOnceAndKeepsTheOldPicture) {
    SmallFileSystem fs(256 * 1024);
    // Mounting needs rights that a build machine may not give; the test is then skipped, not
    // failed.
    if (!fs.mounted()) GTEST_SKIP() << "no right to mount a tmpfs here";
    app.folders.SaveDir = fs.root();
    givePicture();
    setKind(1);
    f.AutoSave.setChecked(true);
    f.UpdateBtn.click();
    const QString result = fs.file("Result.jpg");
    QFile saved(result);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The bytes of the good picture are kept, as a failed save could also leave a file that exists
    // but is cut short or empty.
    const QByteArray old = saved.readAll();
    saved.close();
    ASSERT_FALSE(old.isEmpty());
    ASSERT_TRUE(fs.remountReadOnly());
    // Three failing runs must give one message, so the count below stays at 1 and not 3.
    for (int run = 0; run < 3; ++run)
        f.UpdateBtn.click();
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    EXPECT_TRUE(t.dialogs.messages()[0].contains("Read-only file system")) << t.dialogs.messages()[0].toStdString();
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), old);
    saved.close();
    ASSERT_TRUE(fs.remountWritable());
    // The successful save is what arms the message again. Without this run the next failure would
    // be the fourth in a row and stay silent, and the count would remain 1.
    f.UpdateBtn.click(); // works again
    ASSERT_TRUE(fs.remountReadOnly());
    f.UpdateBtn.click();
    EXPECT_EQ(t.dialogs.messages().size(), 2u);
}

TEST_F(CreationTest, AutomaticSaveNeedsTheOptionAPictureAndAKnownFolder) {
    // Each of the three conditions is missing in turn while the other two hold: first the picture,
    // then the option, then the folder.
    setKind(1);
    f.AutoSave.setChecked(true);
    f.UpdateBtn.click(); // no picture
    EXPECT_FALSE(QFile::exists(resultFile()));
    givePicture();
    f.AutoSave.setChecked(false);
    f.UpdateBtn.click();
    EXPECT_FALSE(QFile::exists(resultFile()));
    f.AutoSave.setChecked(true);
    app.folders.SaveDir.clear();
    EXPECT_TRUE(AutomaticSavePath(app).isEmpty()); // never "/Result.jpg"
    f.UpdateBtn.click();
    EXPECT_FALSE(QFile::exists(resultFile()));
}

TEST_F(CreationTest, WithoutAPictureOnlyThePendulumsDraw) {
    const QString message = "You first need to open an image to create a pattern";
    for (int kind = 0; kind < 25; ++kind) {
        setKind(kind);
        t.dialogs.shown.clear();
        // Cleared after setKind, so that only what the button causes is compared.
        calls.clear();
        f.UpdateBtn.click();
        // The two pendulum kinds compute their curve without a source picture, so they must draw
        // and give no message; the other kinds must give the message and run no step.
        const bool pendulum = Kind(kind) == Kind::Harmonograph || Kind(kind) == Kind::Pantograph;
        EXPECT_EQ(t.dialogs.messages(), pendulum ? std::vector<QString>{} : std::vector<QString>{message})
            << kind;
        EXPECT_EQ(calls, pendulum ? std::vector<std::string>{"curve"} : std::vector<std::string>{}) << kind;
    }
}

TEST_F(CreationTest, DispatchByKind) {
    givePicture();
    struct Case {
        int kind;
        std::vector<std::string> steps;
    } cases[] = {
        {0, {"mesh0", "render"}},
        {9, {"board", "render"}},
        {11, {"gen11", "board", "render"}},
        {12, {"gen12"}},
        {13, {"gen13"}},
        {14, {"gen14", "board", "render"}},
        {17, {"gen17"}},
        {19, {}},
        {20, {"gen20"}},
        {21, {"gen21"}},
        {22, {"gen22"}},
        {24, {"gen24", "board", "render"}},
    };
    for (const Case& c : cases) {
        setKind(c.kind);
        calls.clear();
        // An empty board makes the tile kinds generate a new one. With the board of an earlier
        // case still there, kind 24 would skip gen24 and the list would differ.
        app.bitmaps.TileBmp = Bitmap32();
        f.UpdateBtn.click();
        EXPECT_EQ(calls, c.steps) << c.kind;
    }
}

TEST_F(CreationTest, TileKindsMakeANewBoardOnlyWhenAsked) {
    givePicture();
    setKind(24);
    // A board that is not empty counts as the user's, so the update button renders it as it
    // stands; the random button replaces it.
    app.bitmaps.TileBmp = Bitmap32(4, 4);
    f.UpdateBtn.click();
    EXPECT_FALSE(contains(calls, "gen24"));
    f.RandomCubeBtn.click();
    EXPECT_TRUE(contains(calls, "gen24"));

    calls.clear();
    setKind(23);
    f.RBTruchet1.setChecked(true); // the manual board is never replaced
    app.bitmaps.TileBmp = Bitmap32();
    f.RandomTsBtn.click();
    // Repeats the request straight at CreateMosaic with the button as sender, so the manual board
    // is protected there too and not just in the click handler. The board is empty here, which
    // would otherwise call for a new one.
    CreateMosaic(app, &f.RandomTsBtn);
    EXPECT_FALSE(contains(calls, "gen23"));
}

TEST_F(CreationTest, PendulumLineWidthOnlyRedrawsTheCurve) {
    // No picture is given yet: the curve needs none, and a new line width redraws it without
    // computing it again, hence graph and not curve.
    setKind(15);
    f.LineSpin.setValue(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"graph"}));
    setKind(12);
    givePicture();
    calls.clear();
    f.LineSpin.setValue(5); // not a line width the smart grid uses here
    f.MeshSpin.setValue(30);
    EXPECT_TRUE(calls.empty());
}

TEST_F(CreationTest, SizeChangeDuringARunWaitsForItsEnd) {
    givePicture(400, 300);
    setKind(1);
    f.PaperBox.setItemIndex(2);
    // setItemIndex only moves the selection, so the size is applied by hand to have the grid for
    // paper 2 before the run starts.
    app.hooks.setBasicSize();
    const int colsA3 = app.mesh.GridCols;
    // No grid has -1 columns, so the comparison also fails if the callback never runs.
    int colsDuringRun = -1;
    during = [&] {
        during = nullptr;
        // The new paper is chosen in mid-run, when the generators are still working on the old
        // grid; changing the column count under them would mix two sizes.
        f.PaperBox.select(0);
        colsDuringRun = app.mesh.GridCols;
    };
    f.UpdateBtn.click();
    EXPECT_EQ(colsDuringRun, colsA3);
    EXPECT_EQ(app.mesh.GridCols, 81); // A5 for a 4:3 picture, applied after the run
    EXPECT_FALSE(app.flags.Busy);
}

TEST_F(CreationTest, CloseAskedForDuringARunClosesTheWindowAfterIt) {
    // Both folders lie in the test's own directory and are set before the program's closing is
    // wired, so that nothing is written elsewhere.
    app.folders.SettingsDir = t.dir.path();
    app.folders.TempDir = t.dir.filePath("temp");
    WireProgramLife(app);
    // The window must be visible first, or finding it hidden at the end would prove nothing.
    f.show();
    givePicture();
    setKind(7);
    bool refused = false;
    during = [&] {
        during = nullptr;
        refused = !f.close();
    };
    f.UpdateBtn.click();
    EXPECT_TRUE(refused);
    EXPECT_FALSE(f.visible());
    EXPECT_FALSE(app.shell.CloseRequested);
}

TEST_F(CreationTest, BrokenGlassReleaseRendersOnlyForItsKind) {
    givePicture(60, 40);
    // 30 x 20 cells of 2 pixels cover the 60 x 40 picture exactly.
    app.mesh.GridCols = 30;
    app.mesh.GridRows = 20;
    app.mesh.GridCellSize = 2;
    f.CBMeshOnly.setChecked(false);
    setKind(0);
    // An empty result shows that nothing was rendered. The three releases that must do nothing
    // come first, for the wrong kind, the wrong slider and a busy program, because the last one
    // fills the result for good.
    f.SizeBar.release();
    EXPECT_TRUE(app.bitmaps.ResultBmp.isEmpty());
    setKind(13);
    f.extract().ExtractAmountBar.release(); // the extractor's slider is not a glass control
    EXPECT_TRUE(app.bitmaps.ResultBmp.isEmpty());
    app.flags.Busy = true;
    f.SizeBar.release();
    EXPECT_TRUE(app.bitmaps.ResultBmp.isEmpty());
    app.flags.Busy = false;
    f.SizeBar.release();
    EXPECT_FALSE(app.bitmaps.ResultBmp.isEmpty());
}

TEST_F(CreationTest, AutoPatternModeFollowsBothBoxesAndTheCaption) {
    // The flag is false only while both boxes are checked. Clearing either one, CBMeshOnly or
    // CBAutomatic, makes sliders wait for their release; the caption acts as a click on the second
    // box.
    EXPECT_FALSE(app.creation.UpdateOnRelease);
    f.CBMeshOnly.setChecked(false);
    EXPECT_TRUE(app.creation.UpdateOnRelease);
    f.CBMeshOnly.setChecked(true);
    f.Label93.OnMouseDown(f.Label93, ui::MouseEvent{});
    EXPECT_FALSE(f.CBAutomatic.checked());
    EXPECT_TRUE(app.creation.UpdateOnRelease);
}

} // namespace
} // namespace tv::test
