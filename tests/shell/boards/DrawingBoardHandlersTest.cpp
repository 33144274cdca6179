/*
 * Drives the drawing boards with mouse, check box and slider events and reads the bitmaps, stroke
 * stores and dialog records they leave behind. Tests that draw first call prepareBoard, which
 * loads a picture, sets kind, grid and view size and erases the kaleidoscope board; the manual
 * tests add EraseManual. A press begins a stroke, moves on the board are recorded and drawn on
 * BoardBmp at once, and the release builds TileBmp and the pattern from the stored points. Dialogs
 * are answered from queues, so a reply must be pushed before the action that asks for it.
 */
#include "core/state/BoardState.h"
#include "platform/io/PictureFiles.h"
#include "tests/shell/boards/BoardFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace tv {
namespace {

using test::BoardFixture;

// With CBDrawColours checked the preview gives each group of images one of these colours: red for
// the axis mirrors, blue for the quarter turns, green for the diagonal mirrors. The stroke and its
// half turn stay black.
const Color kRed = Color::fromRgb(255, 0, 0);
const Color kBlue = Color::fromRgb(0, 0, 255);
const Color kGreen = Color::fromRgb(0, 128, 0);

// The probe (135, 110) is the middle of the stroke and lies (35, 10) from the centre. The other
// seven probes come from changing signs and swapping the two offsets: the half turn (-35, -10) is
// (65, 90), the quarter turn (-10, 35) is (90, 135), the diagonal mirror (-10, -35) is (90, 65).
TEST_F(BoardFixture, KaleidoscopePreviewDrawsEveryImageInItsColour) {
    prepareBoard(Kind::Kaleidoscope, 20, 10, 200); // board 200, centre (100, 100)
    f.CBDrawColours.setChecked(true);
    f.DrawImg.OnMouseDown(f.DrawImg, at(130, 110));
    // The press records no point, so a move at the same place has to set the start of the line.
    f.DrawImg.OnMouseMove(f.DrawImg, at(130, 110));
    f.DrawImg.OnMouseMove(f.DrawImg, at(140, 110));
    // Read before the release: these colours belong to the preview, which is drawn during the
    // moves.
    const Bitmap32& b = app.bitmaps.BoardBmp;
    EXPECT_EQ(colourAt(b, 135, 110), kBlack); // the stroke
    EXPECT_EQ(colourAt(b, 65, 90), kBlack);   // its half turn
    EXPECT_EQ(colourAt(b, 135, 90), kRed);    // axis mirrors
    EXPECT_EQ(colourAt(b, 65, 110), kRed);
    EXPECT_EQ(colourAt(b, 90, 135), kBlue); // quarter turns
    EXPECT_EQ(colourAt(b, 110, 65), kBlue);
    EXPECT_EQ(colourAt(b, 90, 65), kGreen); // diagonal mirrors
    EXPECT_EQ(colourAt(b, 110, 135), kGreen);
    // The view shows the board as it is drawn.
    EXPECT_EQ(QColor(f.DrawImg.picture().pixel(90, 65)), QColor(0, 128, 0));
    f.DrawImg.OnMouseUp(f.DrawImg, at(140, 110));

    // The pattern is drawn in black on the tile bitmap, with all eight images.
    const Bitmap32& tile = app.bitmaps.TileBmp;
    // The same eight positions as in the preview, because board and tile are both 200 pixels wide
    // here.
    for (QPoint p : {QPoint(135, 110), QPoint(65, 90), QPoint(135, 90), QPoint(65, 110), QPoint(90, 135),
                     QPoint(110, 65), QPoint(90, 65), QPoint(110, 135)})
        EXPECT_EQ(colourAt(tile, p.x(), p.y()), kBlack) << p.x() << "," << p.y();
    EXPECT_FALSE(f.Viewer.isEmpty());
    EXPECT_TRUE(f.UpdateBtn.enabled());
    EXPECT_GE(app.mesh.CellCount, 1);
}

TEST_F(BoardFixture, TheViewFollowsEveryMoveAndCopiesOnlyWhatItDraws) {
    // The two kinds draw in different views but share BoardBmp, so both run through the same
    // checks.
    for (Kind kind : {Kind::Kaleidoscope, Kind::ManualPattern}) {
        prepareBoard(kind, 20, 10, 200);
        ui::ImageView& view = kind == Kind::Kaleidoscope ? f.DrawImg : f.ManuImg;
        if (kind == Kind::ManualPattern) EraseManual(app);
        view.OnMouseDown(view, at(60, 60));
        // 21 moves from (60, 60) to (140, 120), each joined to the one before.
        for (int k = 0; k <= 20; ++k)
            view.OnMouseMove(view, at(60 + 4 * k, 60 + 3 * k));
        const Bitmap32& board = app.bitmaps.BoardBmp;
        // QImage treats pictures of different formats as unequal, hence the conversion to the
        // view's RGB32 before comparing. Equality of the whole picture shows that no part of the
        // line was left out of the partial copies.
        EXPECT_EQ(view.picture(), board.to24().convertToFormat(QImage::Format_RGB32)) << int(kind);
        // A pixel away from the new lines is not copied again.
        app.bitmaps.BoardBmp.setPixel(5, 195, Pixel32::fromRgb(1, 2, 3));
        // The new segment runs from (140, 120) to (145, 125). The marked pixel (5, 195) is far
        // from it, so it would reach the view only if the whole board were copied; (143, 124) lies
        // beside the segment and has to arrive.
        view.OnMouseMove(view, at(145, 125));
        EXPECT_EQ(QColor(view.picture().pixel(5, 195)), QColor(Qt::white)) << int(kind);
        EXPECT_EQ(QColor(view.picture().pixel(143, 124)), QColor(Qt::black)) << int(kind);
        view.OnMouseUp(view, at(145, 125));
    }
}

// Uses the stroke and probes of the eight-fold test. Four-fold keeps the quarter turn (90, 135)
// but leaves the axis mirror (135, 90) and the diagonal mirror (90, 65) white.
TEST_F(BoardFixture, FourFoldDrawsNoMirrorsAndFreeDrawingOnlyTheStroke) {
    prepareBoard(Kind::Kaleidoscope, 20, 10, 200);
    f.Kal4x.setChecked(true);
    drag(f.DrawImg, {{130, 110}, {140, 110}});
    // Preview and pattern are drawn separately, so the symmetry is checked on both bitmaps.
    for (const Bitmap32* b : {&app.bitmaps.BoardBmp, &app.bitmaps.TileBmp}) {
        EXPECT_EQ(colourAt(*b, 135, 110), kBlack);
        EXPECT_EQ(colourAt(*b, 90, 135), kBlack);
        EXPECT_EQ(colourAt(*b, 135, 90), kWhite);
        EXPECT_EQ(colourAt(*b, 90, 65), kWhite);
    }

    prepareBoard(Kind::FreeDrawing, 20, 10, 200);
    // Kal8x is checked on purpose: free drawing has to ignore it, and even the half turn at (65,
    // 90) stays white.
    f.Kal8x.setChecked(true);
    drag(f.DrawImg, {{130, 110}, {140, 110}});
    EXPECT_EQ(colourAt(app.bitmaps.TileBmp, 135, 110), kBlack);
    EXPECT_EQ(colourAt(app.bitmaps.TileBmp, 65, 90), kWhite);
}

TEST_F(BoardFixture, TheMouseIsMappedThroughTheViewsZoomAndScroll) {
    prepareBoard(Kind::Kaleidoscope, 175, 20, 700); // board 3500 in a 700 x 700 view
    ASSERT_EQ(app.bitmaps.BoardBmp.width(), 3500);
    // 700 / 3500 is 20 %, so a view pixel covers five board pixels and (10, 20) becomes (50, 100).
    EXPECT_DOUBLE_EQ(f.DrawImg.zoom(), 20.0);
    EXPECT_EQ(BoardPointUnderMouse(f.DrawImg, at(10, 20)), QPoint(50, 100));
    f.DrawImg.setZoom(50);
    f.DrawImg.setViewXY(100, 60);
    // The scroll offset is in view pixels and is added before dividing by the zoom: (10 + 100) /
    // 0.5 = 220 and (20 + 60) / 0.5 = 160.
    EXPECT_EQ(BoardPointUnderMouse(f.DrawImg, at(10, 20)), QPoint(220, 160));
    // A stroke drawn in the zoomed view lands under the pointer.
    drag(f.DrawImg, {{10, 20}, {30, 20}});
    // One point for each of the two moves. The second is (30 + 100) / 0.5 = 260 across and still
    // 160 down.
    ASSERT_EQ(app.boards.strokes.StrokeCount(), 2);
    EXPECT_EQ(app.boards.strokes.StrokeX(2), 260);
    EXPECT_EQ(app.boards.strokes.StrokeY(2), 160);
    // A new board size fits the view again; the same size keeps the zoom.
    EraseKaleidoscope(app);
    // The board is still 3500 pixels wide, so the erase must not fit the view again, which would
    // bring back 20 %.
    EXPECT_DOUBLE_EQ(f.DrawImg.zoom(), 50.0);
}

TEST_F(BoardFixture, OnlyMovesWithTheButtonDownAndOnTheBoardAreRecorded) {
    prepareBoard(Kind::FreeDrawing, 20, 10, 200);
    // A move before any press: nothing may be stored.
    f.DrawImg.OnMouseMove(f.DrawImg, at(50, 50));
    EXPECT_EQ(app.boards.strokes.PointCount(), 0);
    f.DrawImg.OnMouseDown(f.DrawImg, at(50, 50));
    f.DrawImg.OnMouseMove(f.DrawImg, at(50, 50));
    f.DrawImg.OnMouseMove(f.DrawImg, at(250, 50)); // beyond the board
    f.DrawImg.OnMouseMove(f.DrawImg, at(-3, 50));
    f.DrawImg.OnMouseUp(f.DrawImg, at(60, 50));
    // Only the move at (50, 50) counts. The moves to x = 250 and x = -3 are off the 200-pixel
    // board and are dropped rather than cut to its edge, and the release position is not stored.
    EXPECT_EQ(app.boards.strokes.PointCount(), 1);
    EXPECT_EQ(app.boards.strokes.StrokeCount(), 1);
    // Without a picture nothing is drawn at all.
    app.flags.PictureLoaded = false;
    drag(f.DrawImg, {{10, 10}, {20, 20}});
    // Still 1: the drag without a picture neither adds points nor clears the ones already there.
    EXPECT_EQ(app.boards.strokes.PointCount(), 1);
}

// On the free-drawing board the pattern's replay joins all points since the last erase, so the
// second stroke's first point is joined to the first stroke's end; the press itself records
// nothing. The kaleidoscope restarts its stroke at every press, and an erase starts afresh.
TEST_F(BoardFixture, FreeDrawingReplayJoinsConsecutiveStrokes) {
    struct Case {
        Kind kind;
        bool eraseBetween;
        bool joined;
    } cases[] = {{Kind::FreeDrawing, false, true},
                 {Kind::FreeDrawing, true, false},
                 {Kind::Kaleidoscope, false, false}};
    for (const Case& c : cases) {
        prepareBoard(c.kind, 20, 10, 200);
        // Two-fold leaves just the half turn. For these strokes it falls at x = 160 to 180, away
        // from all the probes below.
        f.Kal2x.setChecked(true);
        drag(f.DrawImg, {{20, 20}, {40, 20}});
        if (c.eraseBetween) EraseKaleidoscope(app);
        // Pressed far away; the first move is where the recorded stroke starts.
        f.DrawImg.OnMouseDown(f.DrawImg, at(150, 190));
        // If the replay joins the strokes, the joining line runs from (40, 20), the end of the
        // first stroke, to this point, and (40, 70) is its middle.
        f.DrawImg.OnMouseMove(f.DrawImg, at(40, 120));
        f.DrawImg.OnMouseMove(f.DrawImg, at(20, 120));
        f.DrawImg.OnMouseUp(f.DrawImg, at(20, 120));
        const Bitmap32& tile = app.bitmaps.TileBmp;
        EXPECT_EQ(colourAt(tile, 30, 120), kBlack) << int(c.kind);
        EXPECT_EQ(colourAt(tile, 40, 70), c.joined ? kBlack : kWhite) << int(c.kind) << " " << c.eraseBetween;
        // The middle between the press at (150, 190) and the first move at (40, 120). Black here
        // would mean that the press had been recorded.
        EXPECT_EQ(colourAt(tile, 95, 155), kWhite) << int(c.kind); // nothing from the press
        // Each stroke has two moves. Four points stay in the store when the strokes are joined,
        // two when the erase or the kaleidoscope's new press dropped the first stroke.
        EXPECT_EQ(app.boards.strokes.StrokeCount(), c.joined ? 4 : 2) << int(c.kind);
    }
}

TEST_F(BoardFixture, TheStoresStopAtTheirCapacityWithAStatus) {
    prepareBoard(Kind::FreeDrawing, 5, 5, 25); // a 25-pixel board keeps the many moves quick
    f.DrawImg.OnMouseDown(f.DrawImg, at(0, 0));
    // One move more than the stores hold, so the last one meets a full store. The positions sweep
    // the 25 x 25 board row by row and start again at the top, which keeps each of them on the
    // board.
    for (int k = 0; k <= StrokeStores::kCapacity; ++k)
        f.DrawImg.OnMouseMove(f.DrawImg, at(k % 25, (k / 25) % 25));
    EXPECT_EQ(app.boards.strokes.StrokeCount(), StrokeStores::kCapacity);
    EXPECT_EQ(app.boards.strokes.PointCount(), StrokeStores::kCapacity);
    EXPECT_EQ(f.StatusBar.panelText(1), QStringLiteral(" ") + app.texts.variable(118));
    // A full store must not block the release: the pattern is still built from the points that
    // fit.
    f.DrawImg.OnMouseUp(f.DrawImg, at(0, 0));
    EXPECT_FALSE(app.bitmaps.ResultBmp.isEmpty());
}

TEST_F(BoardFixture, ErasingLoadingAndSavingWorkWithoutABoard) {
    // Filled directly, because there is no board to draw on; prepareBoard is left out on purpose.
    // The erase has to empty both stores all the same.
    app.boards.strokes.addStrokePoint(1, 1, false);
    app.boards.strokes.addPoint(1, 1);
    EraseKaleidoscope(app);
    EXPECT_EQ(app.boards.strokes.StrokeCount(), 0);
    EXPECT_EQ(app.boards.strokes.PointCount(), 0);
    EraseManual(app);
    EXPECT_EQ(app.boards.ManualBoardWidth, 0);
    // With a board width of 0 no position can be on the board, so the stroke is ignored.
    f.ManuImg.OnMouseDown(f.ManuImg, at(5, 5));
    f.ManuImg.OnMouseMove(f.ManuImg, at(6, 6));
    f.ManuImg.OnMouseUp(f.ManuImg, at(6, 6));
    EXPECT_EQ(app.boards.strokes.PointCount(), 0);

    app.folders.PatternDir = t.dir.path();
    t.dialogs.fileReplies.push_back(t.dir.filePath(QStringLiteral("empty.jpg")));
    SaveDrawnLines(app);
    EXPECT_FALSE(QFileInfo::exists(t.dir.filePath(QStringLiteral("empty.jpg"))));
    // The refused save tells the user once. The failed opening of a file that does not exist below
    // adds the second message.
    ASSERT_EQ(t.dialogs.messages().size(), 1u);

    t.dialogs.fileReplies.push_back(t.dir.filePath(QStringLiteral("nothing.png")));
    OpenPatternImage(app);
    EXPECT_EQ(t.dialogs.messages().size(), 2u);
}

TEST_F(BoardFixture, SavedLinesAreAJpegUnderAJpgNameAskedAboutFirst) {
    prepareBoard(Kind::FreeDrawing, 20, 10, 200);
    drag(f.DrawImg, {{20, 20}, {80, 80}});
    app.folders.PatternDir = t.dir.path();
    const QString jpg = t.dir.filePath(QStringLiteral("lines.jpg"));

    // The reply asks for .png; the save has to change both the name and the format, not just the
    // extension.
    t.dialogs.fileReplies.push_back(t.dir.filePath(QStringLiteral("lines.png")));
    SaveDrawnLines(app);
    ASSERT_TRUE(QFileInfo::exists(jpg));
    EXPECT_FALSE(QFileInfo::exists(t.dir.filePath(QStringLiteral("lines.png"))));
    EXPECT_EQ(QImageReader(jpg).format(), QByteArray("jpeg"));
    // The list of the pattern folder is filled again after the save and the new file is selected
    // in it.
    EXPECT_EQ(f.FreeMask.items(), QStringList{QStringLiteral("lines.jpg")});
    EXPECT_EQ(f.FreeMask.itemIndex(), 0);
    const auto& request = t.dialogs.shown.back().file;
    EXPECT_EQ(request.title, app.texts.interface(105));
    EXPECT_EQ(request.folder, t.dir.path());

    // lines.jpg exists now: another name that becomes it is asked about; No keeps the file.
    const qint64 before = QFileInfo(jpg).size();
    // The erased board would give a JPEG with other contents, so an unchanged size shows that the
    // old file was kept. Saving the same lines again would prove nothing.
    EraseKaleidoscope(app);
    t.dialogs.fileReplies.push_back(t.dir.filePath(QStringLiteral("lines.bmp")));
    t.dialogs.messageReplies.push_back(ui::DialogResult::No);
    SaveDrawnLines(app);
    EXPECT_EQ(t.dialogs.shown.back().kind, ui::MessageKind::Confirmation);
    EXPECT_EQ(QFileInfo(jpg).size(), before);
}

TEST_F(BoardFixture, EachPictureAreaBoxActsOnItsOwnState) {
    prepareBoard(Kind::FreeDrawing, 25, 10, 250);
    const PictureArea area = PictureAreaOnBoard(250, 250, 300, 200);
    // The middle of the top edge of the picture area's frame. The area is computed for the
    // 250-pixel board and the 300 x 200 picture that loadPicture makes by default.
    const int x = 125, y = area.frame.top;
    ASSERT_EQ(colourAt(app.bitmaps.BoardBmp, x, y), Color::fromRgb(0, 255, 0));
    f.CBShowPictArea.setChecked(false);
    EXPECT_EQ(colourAt(app.bitmaps.BoardBmp, x, y), kWhite);
    // Unchecked first so that checking it is a real change whatever its state was. CBShowPictArea
    // is not checked again, yet the frame comes back on the board and in the view.
    f.CBShowPictArea2.setChecked(false);
    f.CBShowPictArea2.setChecked(true);
    EXPECT_EQ(colourAt(app.bitmaps.BoardBmp, x, y), Color::fromRgb(0, 255, 0));
    EXPECT_EQ(QColor(f.DrawImg.picture().pixel(x, y)), QColor(0, 255, 0));
}

TEST_F(BoardFixture, ManualBoardRecordsTilePositionsAndSubmitsTheTile) {
    prepareBoard(Kind::ManualPattern, 20, 10, 500);
    EraseManual(app);
    ASSERT_EQ(app.boards.ManualBoardWidth, 500);
    // The guide square: light grey on a transparent layer.
    const auto& layers = f.ManuImg.layers();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].image.pixel(250, 100), qRgb(192, 192, 192));
    EXPECT_EQ(qAlpha(layers[0].image.pixel(250, 250)), 0);

    // drag moves to each point of the list, so five points are stored. The first is given twice,
    // and the second of the pair already counts as joined.
    drag(f.ManuImg, {{150, 150}, {150, 150}, {250, 150}, {450, 150}, {250, 250}});
    const StrokeStores& s = app.boards.strokes;
    ASSERT_EQ(s.StrokeCount(), 5);
    // The guide square starts at 100, and the values agree with (x - 100) * 500 / 300 held at the
    // tile's edge: 150 gives 83, 250 gives 250, and 450 would give 583 but stops at 500. That
    // point lies outside the square and is stored as not joined.
    const int tileX[] = {83, 83, 250, 500, 250};
    const bool joined[] = {false, true, true, false, true};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(s.StrokeX(k), tileX[k - 1]) << k;
        EXPECT_EQ(s.StrokeJoined(k), joined[k - 1]) << k;
    }
    // StrokePoints counts from 0, unlike StrokeX and StrokeJoined, so index 3 is the fourth point.
    EXPECT_EQ(s.StrokePoints()[3], QPoint(450, 150)); // the raw board position
    EXPECT_EQ(app.bitmaps.TileBmp.width(), 298);
    EXPECT_EQ(app.bitmaps.TileBmp.height(), 298);
    EXPECT_GE(app.mesh.CellCount, 1);
}

TEST_F(BoardFixture, DensityControlsTileTheStrokeOnlyAfterActivation) {
    prepareBoard(Kind::ManualPattern, 20, 10, 500);
    EraseManual(app);
    drag(f.ManuImg, {{150, 150}, {200, 200}});
    // Emptied so that any tile found later must come from a slider and not from the drag.
    app.bitmaps.TileBmp = Bitmap32();
    f.FreeDensBar.setPosition(40);
    EXPECT_TRUE(app.bitmaps.TileBmp.isEmpty());
    // Until this flag is set a slider change must not build a pattern; from here on it does.
    app.flags.FormActivated = true;
    f.FreeSizeBar.setPosition(12);
    EXPECT_EQ(f.Label72.caption(), QStringLiteral("12"));
    EXPECT_EQ(f.Label70.caption(), QStringLiteral("40"));
    // prepareBoard sets GridCols to cols - 1, so this is 19 x 10.
    EXPECT_EQ(app.bitmaps.TileBmp.width(), 190); // GridCols x GridCellSize
    EXPECT_FALSE(app.flags.Busy);
    EXPECT_EQ(f.PageControl0.activePageIndex(), 0);
}

TEST_F(BoardFixture, GalleryPatternsComeOnlyFromThePatternsFolder) {
    prepareBoard(Kind::FreeDrawing, 20, 10, 200);
    QDir(t.dir.path()).mkdir(QStringLiteral("Patterns"));
    app.folders.PatternDir = t.dir.filePath(QStringLiteral("Patterns"));
    QImage black(50, 50, QImage::Format_RGB32);
    black.fill(Qt::black);
    // The outside picture exists and can be read, so its refusal can only come from where it lies
    // and not from a failed load.
    ASSERT_TRUE(black.save(t.dir.filePath(QStringLiteral("outside.png"))));
    ASSERT_TRUE(black.save(app.folders.PatternDir + QStringLiteral("/inside.png")));
    f.FreeMask.setItems({QStringLiteral("../outside.png"), QStringLiteral("inside.png")});
    f.FreeMask.doubleClick(0);
    EXPECT_EQ(colourAt(app.bitmaps.TileBmp, 100, 100), kWhite);
    EXPECT_EQ(t.dialogs.messages().size(), 1u);
    f.FreeMask.doubleClick(1);
    // The picture is 50 pixels wide and the tile 200. The point (100, 100) is beyond the picture's
    // own size, so it would stay white if the picture were just copied to the top left corner.
    EXPECT_EQ(colourAt(app.bitmaps.TileBmp, 100, 100), kBlack);
    EXPECT_EQ(app.bitmaps.TileBmp.width(), 200);
}

} // namespace
} // namespace tv
