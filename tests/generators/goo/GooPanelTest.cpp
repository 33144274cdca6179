/*
 * Drives the goo page through its controls, as a user would, and checks the state behind it. Two
 * instances live side by side, one warping the picture and one warping the grid, each with its own
 * map, brush, mode, undo level and snapshot files. A stroke first saves the current map to a
 * numbered file in the temporary folder in the background and then warps the map; reverse reads
 * the newest file back and lowers the level. Many tests therefore wait for the snapshot before
 * they release the mouse or touch the file. The rest deal with picture size, fitting, hidden
 * pages, memory limits and damaged or unwritable snapshots.
 */
#include "generators/goo/GooPanel.h"
#include "core/App.h"
#include "core/panels/GooPanels.h"
#include "generators/goo/GooPictures.h"
#include "generators/goo/GooUndo.h"
#include "generators/goo/GooView.h"
#include "platform/graphics/vectormap/VectorMapFile.h"
#include "shell/languages/LanguageIO.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TestApp.h"

#include <QFile>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace tv::test {
namespace {

// The program with a 400 x 300 picture loaded and both goo instances made, as after the first
// activation of the main window.
class GooPanelTest : public ::testing::Test {
protected:
    // Must stay first: app and f below are references into it.
    TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;

    void SetUp() override {
        LoadBuiltinLanguage(app);
        // Sends the snapshot files into the test's own folder, where the tests look for them by
        // name.
        app.folders.TempDir = t.dir.path();
        Bitmap32 picture(400, 300);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                picture.setPixel(x, y, Pixel32::fromRgb(x % 256, y % 256, (x ^ y) & 255));
        app.bitmaps.SourceBmp = picture;
        app.flags.PictureLoaded = true;
        // 20 x 15 cells of 20 pixels make 400 x 300, the same as the picture, so the goo picture
        // keeps its size.
        app.mesh.GridCellSize = 20;
        app.mesh.GridCols = 20;
        app.mesh.GridRows = 15;
        // Half the picture's size in both directions, from which the fitted zoom of 49 percent
        // follows.
        f.GooImg.reportSize(200, 150);
        WireGooPanel(app);
        f.PageControl0.setActivePage(f.TabGoo); // the picture is made for the shown page
        InitGooMesh(app);
        InitGoo(app);
    }
    // left tells whether the left button is held during the event, and button which one caused it.
    // A release therefore has button Left but left false.
    static ui::MouseEvent mouse(int x, int y, bool left = true,
                                ui::MouseButton button = ui::MouseButton::Left) {
        ui::MouseEvent m;
        m.x = x, m.y = y, m.button = button, m.leftHeld = left;
        return m;
    }
    // The stroke start's snapshot is written meanwhile; a person lets go of the mouse later.
    void drag(ui::ImageView& view, int x0, int y0, int x1, int y1) {
        view.OnMouseDown(view, mouse(x0, y0));
        // Eight steps that end exactly on the target. Integer division makes them slightly uneven:
        // from 100 to 130 they are 103, 107, 111, 115, 118, 122, 126, 130.
        for (int k = 1; k <= 8; ++k)
            view.OnMouseMove(view, mouse(x0 + (x1 - x0) * k / 8, y0 + (y1 - y0) * k / 8));
        waitForSnapshots();
        view.OnMouseUp(view, mouse(x1, y1, false));
    }
    void waitForSnapshots() {
        // Polls both instances for at most 1000 * 5 ms, about five seconds. Running out of time is
        // no failure here; the checks that follow would show it.
        for (int k = 0; k < 1000 && !(GooUndoMeshWritten(app.goo.goo1) && GooUndoMeshWritten(app.goo.goo2)); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

TEST_F(GooPanelTest, InstancesAreMadeFromThePictureAndTheGrid) {
    EXPECT_EQ(app.goo.goo1.source.width(), 400);
    EXPECT_EQ(app.goo.goo1.map.width(), 400);
    EXPECT_EQ(app.goo.goo1.map.height(), 300);
    // Column 0 is part of a transparent border one pixel wide; column 1 is already opaque.
    EXPECT_EQ(app.goo.goo1.source.pixel(0, 10).alpha(), 0); // transparent border
    EXPECT_EQ(app.goo.goo1.source.pixel(1, 10).alpha(), 255);
    EXPECT_EQ(f.GooImg.picture().size(), QSize(400, 300));
    EXPECT_EQ(app.goo.goo2.map.width(), 156);
    EXPECT_EQ(f.goo().GooImg2.picture().size(), QSize(156, 156));
    // The largest brush is a quarter of the picture's width: 400 / 4 = 100.
    EXPECT_EQ(f.goo().GooBrushSizeBar.max(), 100);
    EXPECT_EQ(app.goo.goo1.brushMaps[0].width(), 50);
    EXPECT_EQ(app.goo.goo2.brushMaps[0].width(), 20);
    EXPECT_EQ(f.GooImg.cursor(), ui::Cursor::None);
    EXPECT_FALSE(f.goo().GooBrushMeshPreview.isEmpty());
}

// The goo picture is the paper's grid size, however large: the picture the person saves for
// this kind is not smaller than the paper.
TEST_F(GooPanelTest, LargePaperGivesThePictureThePaperSize) {
    // The new grid size takes effect only with ResetGooPicture, which rebuilds source, map and
    // view together.
    app.mesh.GridCols = 150;
    app.mesh.GridRows = 100; // 3000 x 2000 at cell size 20
    ResetGooPicture(app);
    const Bitmap32& src = app.goo.goo1.source;
    EXPECT_EQ(src.width(), 3000);
    EXPECT_EQ(src.height(), 2000);
    EXPECT_EQ(app.goo.goo1.map.width(), 3000);
    EXPECT_EQ(app.goo.goo1.map.height(), 2000);
    EXPECT_EQ(f.GooImg.picture().size(), QSize(3000, 2000));
    // Again a quarter of the width: 3000 / 4 = 750.
    EXPECT_EQ(f.goo().GooBrushSizeBar.max(), 750);
    drag(f.GooImg, 100, 70, 130, 70);
    // The file size proves that the whole 3000 x 2000 map was saved and not one of the earlier 400
    // x 300 size.
    EXPECT_EQ(QFile(t.dir.filePath("goomesh_1~.msh")).size(), VectorMapFileSize(3000, 2000));
}

// A paper that memory cannot hold is refused with the message of the other kinds' memory
// checks; the goo board then has no picture and a stroke does nothing.
TEST_F(GooPanelTest, APaperTooLargeForMemoryIsRefusedWithAMessage) {
    // A first stroke brings the undo level to 1, so the check for 0 below proves that the refusal
    // cleared it.
    drag(f.GooImg, 100, 70, 130, 70);
    app.mesh.GridCols = 20000;
    app.mesh.GridRows = 15000; // 400,000 x 300,000 at cell size 20
    ResetGooPicture(app);
    const std::vector<QString> shown = t.dialogs.messages();
    // ASSERT, because the next line reads the first message and must not run on an empty list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].contains("400000 x 300000")) << shown[0].toStdString();
    EXPECT_TRUE(app.goo.goo1.source.isEmpty());
    EXPECT_TRUE(app.goo.goo1.map.isEmpty());
    EXPECT_TRUE(f.GooImg.picture().isNull() || f.GooImg.picture().size().isEmpty());
    // With no picture and no map, the mouse handlers must cope with the stroke and take no
    // snapshot.
    drag(f.GooImg, 100, 70, 130, 70);
    EXPECT_EQ(app.goo.goo1.undoLevel, 0);
    EXPECT_TRUE(app.goo.goo1.map.isEmpty());
}

TEST(GooPictureMemory, TheNeedIsComparedWithTheMemoryAvailable) {
    struct Case {
        QSize size;
        std::uint64_t available;
        bool fits;
        const char* says;
    };
    const std::uint64_t a4 = GooPictureBytes(QSize(1754, 2480));
    // Exactly enough memory passes and one byte less fails. An available amount of 0 means it is
    // unknown and skips that comparison, but the limit of 32767 pixels per side still holds.
    const Case cases[] = {
        {QSize(1754, 2480), a4, true, ""},
        {QSize(1754, 2480), a4 - 1, false, "Not enough memory for the goo picture of 1754 x 2480"},
        {QSize(7022, 9930), 0, true, ""}, // nothing known: not refused
        {QSize(40000, 100), 0, false, "at most 32767 pixels"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that text from an earlier refusal cannot satisfy a later check.
        QString message;
        EXPECT_EQ(GooPictureFits(c.size, c.available, &message), c.fits) << c.says;
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.says))) << message.toStdString();
    }
    // 32 bytes per pixel, so 1754 x 2480 needs 139,197,440 bytes.
    EXPECT_EQ(a4, 1754ull * 2480 * 32);
}

TEST_F(GooPanelTest, FitKeepsTheFitPercentInTheZoomBar) {
    // 200 x 150 view, 400 x 300 picture: 0.5 * 0.98.
    EXPECT_EQ(app.goo.FitPercent, 49);
    EXPECT_EQ(f.GooZoomBar.position(), 49);
    EXPECT_DOUBLE_EQ(f.GooImg.zoom(), 49);
    // The 1x button leaves the fitted zoom; the fit button must find its way back to 49.
    f.Goo1xBtn.click();
    EXPECT_DOUBLE_EQ(f.GooImg.zoom(), 100);
    f.GooFitBtn.click();
    EXPECT_DOUBLE_EQ(f.GooImg.zoom(), 49);
}

TEST_F(GooPanelTest, PictureChangedWhileThePageIsHiddenIsFittedWhenShown) {
    f.PageControl0.setActivePage(f.TabViewer);
    // Fitting to this size would give a zoom of about 5 percent, so the 49 expected below shows
    // that the stale size was not used.
    f.GooImg.reportViewSize(20, 15); // a hidden view keeps a stale size
    ResetGooPicture(app);
    EXPECT_TRUE(app.goo.goo1.source.isEmpty()); // made when the page is shown

    // The page is shown (the kind switch sets it in code, which runs no page switch); the skin
    // then reports the view's real size.
    f.PageControl0.setActivePage(f.TabGoo);
    // This report triggers the work put off while the page was hidden, and the fit is measured
    // from the real view size.
    f.GooImg.reportViewSize(200, 150);
    EXPECT_EQ(app.goo.FitPercent, 49);
    EXPECT_DOUBLE_EQ(f.GooImg.zoom(), 49);

    // Still at the fitted zoom, the view follows its size; zoomed by hand, it keeps the zoom.
    f.GooImg.reportViewSize(400, 300);
    // The view now equals the picture's 400 x 300, so the fit is 1.0 * 0.98.
    EXPECT_DOUBLE_EQ(f.GooImg.zoom(), 98);
    f.Goo1xBtn.click();
    f.GooImg.reportViewSize(300, 200);
    EXPECT_DOUBLE_EQ(f.GooImg.zoom(), 100);
    f.GooFitBtn.click();
    // The smaller ratio decides: 300 / 400 is 0.75 and 200 / 300 about 0.667, which gives 65.3 and
    // is kept as 65.
    EXPECT_DOUBLE_EQ(f.GooImg.zoom(), 65); // measured again: 200 / 300 * 0.98
}

TEST_F(GooPanelTest, ScrollBarsAlwaysValidAndCentredOnThePicture) {
    // Covers a picture much smaller than the view, the fitted one, and one that sticks out on both
    // axes.
    for (int zoom : {10, 49, 100}) {
        f.GooZoomBar.setPosition(zoom);
        for (ui::ScrollBar* bar : {&f.HorGooBar, &f.VerGooBar}) {
            EXPECT_GE(bar->pageSize(), 0);
            // A range smaller than the page would leave the bar with no valid position, even when
            // the picture fits the view.
            EXPECT_GE(bar->max(), bar->pageSize());
        }
    }
    f.GooZoomBar.setPosition(100);
    EXPECT_TRUE(f.HorGooBar.visible());
    // The bar's position is the picture point in the middle of the view: 200 of 400 across and 150
    // of 300 down.
    EXPECT_EQ(f.HorGooBar.position(), 200);
    EXPECT_EQ(f.VerGooBar.position(), 150);
    EXPECT_EQ(f.GooImg.viewX(), 100); // the picture's centre in the middle of the view
    f.HorGooBar.setPosition(300);
    // Position 300 less half the view width of 200 puts the left edge at 200.
    EXPECT_EQ(f.GooImg.viewX(), 200);
    f.GooZoomBar.setPosition(10);
    // At 10 percent the picture is 40 pixels wide in a view of 200, so there is nothing to scroll.
    EXPECT_FALSE(f.HorGooBar.visible());
}

TEST_F(GooPanelTest, StrokeWarpsTheViewAndReverseUndoesIt) {
    // copy() makes a deep copy, so later drawing into the view's picture cannot change the
    // reference.
    const QImage before = f.GooImg.picture().copy();
    drag(f.GooImg, 100, 70, 130, 70);
    EXPECT_EQ(app.goo.goo1.undoLevel, 1);
    EXPECT_EQ(f.goo().ReverseBtn.caption(), "1");
    EXPECT_FALSE(app.goo.goo1.map.isZero());
    EXPECT_NE(f.GooImg.picture(), before);
    f.goo().ReverseBtn.click();
    EXPECT_EQ(app.goo.goo1.undoLevel, 0);
    EXPECT_EQ(f.goo().ReverseBtn.caption(), "0");
    // The snapshot was taken before the stroke, when the map was still zero, so reading it back
    // restores an exact zero and the identical picture.
    EXPECT_TRUE(app.goo.goo1.map.isZero());
    EXPECT_EQ(f.GooImg.picture(), before);
}

TEST_F(GooPanelTest, NewPictureZeroesTheReverseCounter) {
    drag(f.GooImg, 100, 70, 130, 70);
    drag(f.GooImg, 60, 40, 60, 90);
    ASSERT_EQ(f.goo().ReverseBtn.caption(), "2");
    // The snapshots belong to the old picture's map, so the level and the number on the button
    // have to start again at 0.
    ResetGooPicture(app);
    EXPECT_EQ(app.goo.goo1.undoLevel, 0);
    EXPECT_EQ(f.goo().ReverseBtn.caption(), "0");
}

TEST_F(GooPanelTest, MiddleButtonTakesASnapshotAndLeavesTheMap) {
    ui::MouseEvent m = mouse(100, 70, false, ui::MouseButton::Middle);
    m.middleHeld = true;
    f.GooImg.OnMouseDown(f.GooImg, m);
    // The move arrives with the left button up. Only a held left button may warp, so the map stays
    // zero although a snapshot was taken.
    f.GooImg.OnMouseMove(f.GooImg, mouse(130, 70, false));
    waitForSnapshots();
    EXPECT_EQ(app.goo.goo1.undoLevel, 1);
    EXPECT_TRUE(QFile::exists(t.dir.filePath("goomesh_1~.msh")));
    EXPECT_TRUE(app.goo.goo1.map.isZero());
}

TEST_F(GooPanelTest, DamagedSnapshotIsLoggedAndReverseGoesOnBelowIt) {
    const QImage before = f.GooImg.picture().copy();
    drag(f.GooImg, 100, 70, 130, 70);
    drag(f.GooImg, 60, 40, 60, 90);
    // The map after both strokes. The failed reverse must leave exactly these vectors in place.
    const std::vector<FixedVector> warped = app.goo.goo1.map.vectors();
    const QImage shown = f.GooImg.picture().copy();
    // The snapshot of level 2, taken before the second stroke. It is complete by now because drag
    // waits for it.
    QFile file(t.dir.filePath("goomesh_2~.msh"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.resize(file.size() - 4);
    file.close();
    f.goo().ReverseBtn.click();
    // The level drops although nothing was restored; otherwise the damaged file would block every
    // older snapshot.
    EXPECT_EQ(app.goo.goo1.undoLevel, 1);
    EXPECT_EQ(f.goo().ReverseBtn.caption(), "1");
    EXPECT_EQ(app.goo.goo1.map.vectors(), warped);
    EXPECT_EQ(f.GooImg.picture(), shown); // rendered again from the same map
    ASSERT_FALSE(f.Dump.lines().isEmpty());
    EXPECT_TRUE(f.Dump.lines().last().contains("not read"));
    const QString status = f.StatusBar.panelText(1);
    EXPECT_TRUE(status.contains("could not be read")) << status.toStdString();
    EXPECT_TRUE(status.contains("the file size does not fit")) << status.toStdString();
    // The next reverse reads the snapshot taken before the first stroke.
    f.goo().ReverseBtn.click();
    // Level 1 refers to goomesh_1~.msh, which is intact and holds the zero map from before the
    // first stroke.
    EXPECT_EQ(app.goo.goo1.undoLevel, 0);
    EXPECT_EQ(f.goo().ReverseBtn.caption(), "0");
    EXPECT_TRUE(app.goo.goo1.map.isZero());
    EXPECT_EQ(f.GooImg.picture(), before);
}

// However a snapshot file is damaged, reverse keeps the picture, still lowers the level and says
// why in the status bar.
TEST_F(GooPanelTest, AnUnreadableSnapshotIsToldInTheStatusBar) {
    struct Case {
        const char* name;
        std::function<void(QFile&)> damage;
        const char* why;
    };
    const Case cases[] = {
        {"cut short", [](QFile& file) { file.resize(file.size() - 4); }, "the file size does not fit"},
        {"another format", [](QFile& file) { file.write("PK\3\4"); }, "not a vector map file"},
        {"a vector out of range",
         [](QFile& file) {
             // Overwrites one float inside the file with 1e9. The file size stays right, so only
             // the check of the values can catch it.
             file.seek(32);
             const float huge = 1e9f;
             file.write(reinterpret_cast<const char*>(&huge), 4);
         },
         "out of range"},
        {"removed", [](QFile& file) { file.remove(); }, "No such file"},
    };
    for (const Case& c : cases) {
        // Brings the level back to 0, so that each case writes goomesh_1~.msh afresh.
        f.goo().GooResetBtn.click();
        // Clears the text of the previous case, which would otherwise satisfy the first check on
        // the status.
        f.StatusBar.setPanelText(1, QString());
        drag(f.GooImg, 100, 70, 130, 70);
        const std::vector<FixedVector> warped = app.goo.goo1.map.vectors();
        QFile file(t.dir.filePath("goomesh_1~.msh"));
        // ReadWrite keeps the contents, so each damage function changes a complete snapshot. A
        // plain write starts at position 0 and replaces the first bytes.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << c.name;
        c.damage(file);
        file.close();
        f.goo().ReverseBtn.click();
        EXPECT_EQ(app.goo.goo1.undoLevel, 0) << c.name;
        EXPECT_EQ(f.goo().ReverseBtn.caption(), "0") << c.name;
        // The stroke stays in the map: a failed read must not leave it half replaced or zeroed.
        EXPECT_EQ(app.goo.goo1.map.vectors(), warped) << c.name;
        const QString status = f.StatusBar.panelText(1);
        EXPECT_TRUE(status.contains("could not be read")) << c.name << ": " << status.toStdString();
        EXPECT_TRUE(status.contains(c.why)) << c.name << ": " << status.toStdString();
    }
}

// Snapshots that cannot be written (a full disk) are told once, with the cause, not at every
// stroke; the level stays at what can be reversed.
TEST_F(GooPanelTest, SnapshotsThatCannotBeWrittenAreToldOnceWithTheCause) {
    // One snapshot needs 400 * 300 * 8 = 960,000 bytes, so the first fits easily before the disk
    // is filled up.
    SmallFileSystem fs(4 * 1024 * 1024); // room for a snapshot of the 400 x 300 map (960 kB)
    // Mounting needs rights that a test machine may not give; the test is then skipped and not
    // counted as failed.
    if (!fs.mounted()) GTEST_SKIP() << "no right to mount a tmpfs here";
    // Changed before the first stroke, so all snapshots of this test go to the small disk.
    app.folders.TempDir = fs.root();
    drag(f.GooImg, 100, 70, 130, 70);
    ASSERT_EQ(app.goo.goo1.undoLevel, 1);
    ASSERT_TRUE(fs.fillUp());
    // Three failing strokes: one message in total shows that the error is not repeated for each of
    // them.
    for (int k = 0; k < 3; ++k)
        drag(f.GooImg, 60, 40 + k, 60, 90);
    EXPECT_EQ(app.goo.goo1.undoLevel, 1);
    EXPECT_EQ(f.goo().ReverseBtn.caption(), "1");
    const std::vector<QString> shown = t.dialogs.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].contains("No space left on device")) << shown[0].toStdString();
    // No remains of the failed snapshots may stay behind; the one that can still be reversed is
    // kept.
    EXPECT_EQ(fs.files(), QStringList{"goomesh_1~.msh"});
}

TEST_F(GooPanelTest, ResetShowsTheSourceAndZeroesTheCaption) {
    drag(f.GooImg, 100, 70, 130, 70);
    f.goo().GooResetBtn.click();
    EXPECT_EQ(app.goo.goo1.undoLevel, 0);
    EXPECT_EQ(f.goo().ReverseBtn.caption(), "0");
    EXPECT_TRUE(app.goo.goo1.map.isZero());
    Bitmap32 shown = Bitmap32::fromImage(f.GooImg.picture());
    // The source pixel is made opaque first because the comparison covers alpha as well as colour.
    EXPECT_EQ(shown.pixel(50, 50), opaque(app.goo.goo1.source.pixel(50, 50)));
    f.goo().ReverseBtn.click(); // level 0: nothing
    EXPECT_TRUE(app.goo.goo1.map.isZero());
}

TEST_F(GooPanelTest, ControlsReachTheInstanceThatOwnsThem) {
    app.shell.PatternKind = 19;
    f.goo().GooPinchBar2.setPosition(40);
    // Sliders run in percent and the brush in fractions: 40 becomes 0.4, and the other instance
    // keeps its 0.
    EXPECT_DOUBLE_EQ(app.goo.goo2.brush.pinch, 0.4);
    EXPECT_DOUBLE_EQ(app.goo.goo1.brush.pinch, 0.0);
    EXPECT_EQ(f.goo().GooPinchLbl2.caption(), "40");
    f.goo().GooPressureBar.setPosition(80);
    EXPECT_DOUBLE_EQ(app.goo.goo1.brush.pressure, 0.8);
    // 0.5 is the pressure this instance started with, so the slider reached only its own brush.
    EXPECT_DOUBLE_EQ(app.goo.goo2.brush.pressure, 0.5);
}

TEST_F(GooPanelTest, ModesArePerInstanceWithTheirCaptions) {
    struct Case {
        ui::RadioButton* radio;
        GooMode mode;
        const char* caption;
    };
    const Case cases[] = {{&f.goo().RBZoom, GooMode::Zoom, "Softness"},
                          {&f.goo().RBTwirl, GooMode::Twirl, "Strength"},
                          {&f.goo().RBFlower, GooMode::Flower, "Leaves Count"}};
    for (const Case& c : cases) {
        c.radio->click();
        EXPECT_EQ(app.goo.goo1.mode, c.mode);
        EXPECT_EQ(f.goo().GooParamLabel.caption(), c.caption);
        EXPECT_TRUE(f.goo().GooParamBar.enabled());
        // Checked after each click, since the radio buttons of both instances must form separate
        // groups.
        EXPECT_EQ(app.goo.goo2.mode, GooMode::Warp);
        EXPECT_TRUE(f.goo().RBWarp2.checked());
    }
    f.goo().RBWarp.click();
    // Warp takes no parameter: the bar is disabled and the label simply keeps the caption of the
    // last mode, Flower.
    EXPECT_EQ(f.goo().GooParamLabel.caption(), "Leaves Count");
    EXPECT_FALSE(f.goo().GooParamBar.enabled());
    f.goo().RBTwirl2.click();
    EXPECT_EQ(app.goo.goo2.mode, GooMode::Twirl);
    EXPECT_EQ(f.goo().GooParamLabel2.caption(), "Strength");
    EXPECT_EQ(app.goo.goo1.mode, GooMode::Warp);
    f.goo().RBGooRight2.click();
    EXPECT_EQ(app.goo.goo2.direction, 1);
    EXPECT_EQ(app.goo.goo1.direction, 0);
    // Moved while Warp is active, so the check below proves that choosing Flower computes the
    // parameter from the bar's current position: 20 gives 4 leaves.
    f.goo().GooParamBar.setPosition(20);
    f.goo().RBFlower.click();
    EXPECT_DOUBLE_EQ(app.goo.goo1.kernelParameter, 4.0);
}

TEST_F(GooPanelTest, SizeDragShowsTheOutlineAndResizesTheMapsOnRelease) {
    f.GooZoomBar.setPosition(50);
    f.goo().GooBrushSizeBar.setPosition(60);
    EXPECT_EQ(f.goo().GooSizeLbl.caption(), "60");
    // The outline is in view pixels: a brush of 60 at zoom 50 percent is 30 across, so the radius
    // is 15. Its centre is the middle of the 200 x 150 view.
    EXPECT_EQ(f.GooImg.brushOutline().radius, 15);
    EXPECT_EQ(f.GooImg.brushOutline().centreX, 100);
    EXPECT_EQ(f.GooImg.brushOutline().centreY, 75);
    // Moving the slider changes only the label and outline. The maps keep their old size until the
    // release, which spares a rebuild at every step.
    EXPECT_EQ(app.goo.goo1.brushMaps[0].width(), 50);
    f.goo().GooBrushSizeBar.release();
    EXPECT_EQ(app.goo.goo1.brushMaps[0].width(), 60);
    EXPECT_EQ(app.goo.goo1.brushMaps[1].height(), 60);
    // The scratch buffer has to follow the brush size together with the two maps.
    EXPECT_EQ(app.goo.goo1.scratch.width(), 60);
}

TEST_F(GooPanelTest, GridStrokeWarpsOnlyTheGridInstance) {
    const QImage before = f.goo().GooImg2.picture().copy();
    drag(f.goo().GooImg2, 60, 60, 80, 70);
    EXPECT_FALSE(app.goo.goo2.map.isZero());
    EXPECT_TRUE(app.goo.goo1.map.isZero());
    EXPECT_EQ(app.goo.goo2.undoLevel, 1);
    EXPECT_EQ(f.goo().ReverseBtn2.caption(), "1");
    // The grid instance has its own file prefix, so the snapshots of the two cannot overwrite each
    // other.
    EXPECT_TRUE(QFile::exists(t.dir.filePath("goomesh2_1~.msh")));
    EXPECT_NE(f.goo().GooImg2.picture(), before);
    f.goo().GooResetBtn2.click();
    EXPECT_EQ(f.goo().GooImg2.picture(), before);
}

TEST_F(GooPanelTest, PatternSlidersShowTheirValues) {
    f.goo().GooPatSizeBar.setPosition(22);
    f.goo().GooPatRandBar.setPosition(7);
    EXPECT_EQ(f.goo().Label87.caption(), "22");
    EXPECT_EQ(f.goo().Label88.caption(), "7");
}

// A new picture while the goo page is hidden is not resampled for it: the old picture is let go
// and the new one is made when the page is shown again.
TEST_F(GooPanelTest, APictureChangedWhileThePageIsHiddenIsMadeWhenItIsShown) {
    f.PageControl0.setActivePage(f.TabViewer);
    // 10 columns of 20 pixels halve the width to 200, while the 15 rows keep the height at 300.
    app.mesh.GridCols = 10; // 200 x 300
    ResetGooPicture(app);
    EXPECT_TRUE(app.goo.goo1.source.isEmpty());
    EXPECT_TRUE(app.goo.goo1.map.isEmpty());
    f.PageControl0.setActivePage(f.TabGoo);
    // Setting the page in code runs no page switch, so the layout step that makes the postponed
    // picture is called by hand.
    LayoutGooPanel(app); // what the page switch runs
    EXPECT_EQ(app.goo.goo1.source.width(), 200);
    EXPECT_EQ(app.goo.goo1.map.width(), 200);
    EXPECT_EQ(f.GooImg.picture().size(), QSize(200, 300));
    // The slider's range follows the new picture too: 200 / 4 = 50.
    EXPECT_EQ(f.goo().GooBrushSizeBar.max(), 50);
}

} // namespace
} // namespace tv::test
