/*
 * Connects the goo controls to two warpable pictures: instance 1, made from the source picture,
 * and instance 2, a generated grid on its own panel. WireGooPanel installs handlers that find the
 * instance from the control that sent the event, then pass on that instance and its controls. Bars
 * and radio buttons set the brush, which is rebuilt before strokes use it. A stroke first pushes
 * an undo snapshot, then warps on mouse moves and copies the changed part to the view. Snapshot
 * files are written while the stroke goes on, so their outcome is collected later, at the latest
 * before the next snapshot or reverse.
 */
#include "generators/goo/GooPanel.h"

#include "core/App.h"
#include "core/PatternKinds.h"
#include "core/panels/GooPanels.h"
#include "engine/pictures/BitmapCopies.h"
#include "generators/goo/GooPictures.h"
#include "generators/goo/GooTool.h"
#include "generators/goo/GooView.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// Text indices for the caption of the parameter bar, one for each mode except Warp, which takes no
// parameter.
constexpr int kSoftnessCaption = 271;
constexpr int kStrengthCaption = 272;
constexpr int kLeavesCaption = 273;

// Both instances write to the same temporary folder and are told apart by their stem.
GooUndoFiles undoFiles(App& app, int instance) {
    return {app.folders.TempDir, GooControlsOf(app, instance).undoStem};
}

void log(App& app, const QString& line) {
    app.form1.Dump.append(line);
}

// Limits the brush to a quarter of the picture's width: 1000 pixels allow a brush of 250. A narrow
// picture cannot push the maximum below the bar's minimum, and without a picture the old limit
// stays.
void setSizeBarMaximum(App& app) {
    const int w = app.goo.goo1.source.width();
    if (w > 0) app.form1.goo().GooBrushSizeBar.setMax(std::max(app.form1.goo().GooBrushSizeBar.min(), w / 4));
}

// The picture pixel under the mouse. Rounding down instead of truncating keeps positions just
// outside the left or top edge outside: -0.4 becomes -1, not 0.
QPoint pictureCentre(const ui::ImageView& view, const ui::MouseEvent& mouse) {
    return QPoint(int(std::floor(view.toPictureX(mouse.x))), int(std::floor(view.toPictureY(mouse.y))));
}

// Left or right button held: the stroke warps.
bool warps(const ui::MouseEvent& mouse) {
    return mouse.leftHeld || mouse.rightHeld;
}

// The direction of the instance's radio buttons: 0 Left / Out, 1 Right / In.
int directionOf(const GooControls& c) {
    return c.left.checked() ? 0 : 1;
}

bool gooPageShown(const App& app) {
    return app.form1.PageControl0.activePage() == &app.form1.TabGoo;
}

// Instance 1 made from the source picture at the paper's grid size and shown, keeping the
// chosen warp mode. A size that memory cannot hold is refused with a message; the instance then
// has no picture and strokes do nothing.
void makeGooPicture(App& app) {
    GooInstance& goo = app.goo.goo1;
    // Read before MakeGooBoard works on the instance and written back afterwards, whether or not
    // the board could be made.
    const GooMode mode = goo.mode;
    const MeshTables& m = app.mesh;
    const Bitmap32& picture = app.bitmaps.SourceBmp;
    const QSize size = GooPictureSize(picture, m.GridCols * m.GridCellSize, m.GridRows * m.GridCellSize);
    // Cleared before the attempt, so a refused picture is not tried again, with the same warning,
    // each time the page is shown.
    app.goo.PicturePending = false;
    // What the view shows now is let go before the new picture is shown.
    const std::uint64_t free = app.service.availableMemory();
    const std::uint64_t shown = std::uint64_t(app.form1.GooImg.pixels().sizeInBytes());
    QString refusal;
    // With 500 MB free and 40 MB shown, the limit passed is 540 MB. A free amount of 0 is passed
    // on as 0, without the shown bytes added.
    const bool made = MakeGooBoard(goo, picture, size, free > 0 ? free + shown : 0, &refusal);
    goo.mode = mode;
    goo.direction = directionOf(GooControlsOf(app, 1));
    // Also runs after a refusal, so the view follows the instance and does not go on showing the
    // previous picture.
    ShowGooView(goo, app.form1.GooImg);
    if (!made) {
        log(app, refusal);
        app.dialogs.warning(refusal);
        return;
    }
    // Needs the new source width, so it can only follow a successful MakeGooBoard.
    setSizeBarMaximum(app);
    FitGooZoom(app);
    UpdateGooScrollBars(app);
}

// The picture is made when the goo page is next shown; until then it holds no memory.
void deferGooPicture(App& app) {
    ReleaseGooPicture(app.goo.goo1);
    app.goo.PicturePending = true;
    app.flags.GooPanelLaidOut = false; // so that showing the page lays it out and makes it
}

// A snapshot that could not be written is logged; the person is told once until one can be
// written again, not at every stroke.
void snapshotNotWritten(App& app, GooInstance& goo, const QString& error) {
    log(app, QStringLiteral("Goo undo snapshot not written (") + error + QLatin1Char(')'));
    if (!goo.undoFailureTold)
        app.dialogs.warning(QStringLiteral("The undo snapshot could not be written (%1). Strokes made now "
                                           "cannot be reversed until there is room again.")
                                .arg(error));
    goo.undoFailureTold = true;
}

// The outcome of the snapshot being written, once it is known (waiting for it when asked).
void collectSnapshot(App& app, int instance, bool wait) {
    GooInstance& goo = GooInstanceOf(app.goo, instance);
    // Without wait, a write still in progress is left pending for a later call to collect.
    if (!goo.snapshotWrite.pending() || (!wait && !GooUndoMeshWritten(goo))) return;
    QString error;
    // A success clears the told flag, so the next failure brings up the warning again.
    if (FinishGooUndoMesh(goo, &error))
        goo.undoFailureTold = false;
    else
        snapshotNotWritten(app, goo, error);
    GooControlsOf(app, instance).reverse.setCaption(QString::number(goo.undoLevel));
}

// Pushes an undo snapshot; its file is written while the stroke goes on.
void saveGooUndo(App& app, int instance) {
    GooInstance& goo = GooInstanceOf(app.goo, instance);
    // An instance has one snapshotWrite, so the previous write must be finished and its outcome
    // reported before another starts. This can hold up the start of a stroke.
    collectSnapshot(app, instance, true);
    QString error;
    if (!SaveGooUndoMesh(goo, undoFiles(app, instance), &error)) snapshotNotWritten(app, goo, error);
    GooControlsOf(app, instance).reverse.setCaption(QString::number(goo.undoLevel));
}

} // namespace

// Gathers the controls of one instance, so that the functions below serve both panels. The braces
// fill GooControls by position: a new field has to go in the same place in both lists, and
// swapping two neighbours of the same type would still compile. Besides the controls, the
// instances differ in preview side, undo stem, sampler and the closing flag. An instance number
// other than 2 means the first.
GooControls GooControlsOf(App& app, int instance) {
    MainWindow& f = app.form1;
    panels::GooPanelControls& g = f.goo();
    if (instance == 2)
        return {g.GooImg2,
                g.GooBrushSizeBar2,
                g.GooSizeLbl2,
                g.GooPressureBar2,
                g.GooPresLbl2,
                g.GooPinchBar2,
                g.GooPinchLbl2,
                g.GooFeatherBar2,
                g.GoofeatherLbl2,
                g.GooParamLabel2,
                g.GooParamBar2,
                g.GooParamLbl2,
                g.RBWarp2,
                g.RBZoom2,
                g.RBTwirl2,
                g.RBFlower2,
                g.RBGooLeft2,
                g.RBGooRight2,
                g.GooBrushMeshPreview2,
                107,
                g.ReverseBtn2,
                QStringLiteral("goomesh2"),
                RemapSampler::Nearest,
                false};
    return {f.GooImg,
            g.GooBrushSizeBar,
            g.GooSizeLbl,
            g.GooPressureBar,
            g.GooPresLbl,
            g.GooPinchBar,
            g.GooPinchLbl,
            g.GooFeatherBar,
            g.GoofeatherLbl,
            g.GooParamLabel,
            g.GooParamBar,
            g.GooParamLbl,
            g.RBWarp,
            g.RBZoom,
            g.RBTwirl,
            g.RBFlower,
            g.RBGooLeft,
            g.RBGooRight,
            g.GooBrushMeshPreview,
            125,
            g.ReverseBtn,
            QStringLiteral("goomesh"),
            RemapSampler::Linear,
            true};
}

GooInstance& GooInstanceOf(GooState& goo, int instance) {
    return instance == 2 ? goo.goo2 : goo.goo1;
}

// Climbs from the control through its parents, so a button nested in a group on GooPanel2 still
// gives 2. Everything outside that panel, and a null control, counts as instance 1.
int GooInstanceOfControl(App& app, const ui::Control* control) {
    for (const ui::Control* c = control; c; c = c->parent())
        if (c == &app.form1.goo().GooPanel2) return 2;
    return 1;
}

// Copies the instance's picture to the view, either whole or only inside rect. An empty rect,
// which callers get by leaving it out, means the whole picture.
void ShowGooView(const GooInstance& goo, ui::ImageView& view, QRect rect) {
    const Bitmap32& bmp = goo.viewBitmap;
    QImage& pixels = view.pixels();
    // A partial copy needs a view image of the same size as the picture; after a change of size
    // the whole picture is converted instead.
    if (rect.isEmpty() || pixels.size() != QSize(bmp.width(), bmp.height())) {
        Bitmap32ToView(bmp, view);
        return;
    }
    // The clipping keeps the row pointers below inside both images. If nothing is left of rect,
    // the loop does not run.
    rect = rect.intersected(QRect(0, 0, bmp.width(), bmp.height()));
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const std::uint32_t* from = bmp.scanLine(y) + rect.left();
        auto* to = reinterpret_cast<std::uint32_t*>(pixels.scanLine(y)) + rect.left();
        // The OR makes each pixel opaque in the view: 0x00123456 becomes 0xFF123456. The
        // instance's own alpha is not touched.
        for (int i = 0; i < rect.width(); ++i)
            to[i] = from[i] | 0xFF000000u;
    }
    view.updateRect(rect);
}

// Sets up instance 2 with a fresh grid. The instance must hold its picture before the view is
// shown and the brush built. GooParamChange only adjusts the outline's radius, so
// GooBrushSizeChange follows to make the outline visible, centre it and fill in the size read-out.
void InitGooMesh(App& app) {
    GooInstance& goo = app.goo.goo2;
    const GooControls c = GooControlsOf(app, 2);
    Bitmap32 grid = CreateGooGrid();
    ClearBorderAlpha(grid);
    SetUpGooInstance(goo, std::move(grid));
    c.view.setCursor(ui::Cursor::None);
    ShowGooView(goo, c.view);
    GooParamChange(goo, c);
    GooBrushSizeChange(c);
}

void PrepareGooMesh(App& app) {
    // The created flag keeps a later opening of the panel from replacing a grid that has already
    // been warped.
    if (!app.goo.goo2.created) InitGooMesh(app);
}

void InitGoo(App& app) {
    app.flags.GooPanelLaidOut = false;
    app.form1.GooImg.setCursor(ui::Cursor::None);
    if (gooPageShown(app))
        makeGooPicture(app);
    else
        deferGooPicture(app);
    // The brush depends on the bars and the mode, not on the picture, so it is prepared even when
    // the picture is deferred.
    GooParamChange(app.goo.goo1, GooControlsOf(app, 1));
    LayoutGooPanel(app);
}

void ResetGooPicture(App& app) {
    // The undo counter went back to 0 with the new picture; so does its read-out.
    GooControlsOf(app, 1).reverse.setCaption(QStringLiteral("0"));
    if (gooPageShown(app))
        makeGooPicture(app);
    else
        deferGooPicture(app);
}

void ShowPendingGooPicture(App& app) {
    // Testing the pending flag matters as much as the page: making the picture anew on every
    // showing would throw away the strokes.
    if (app.goo.PicturePending && gooPageShown(app)) makeGooPicture(app);
}

// Each instance can have a write of its own under way, so both are dropped.
void StopGooUndoWrites(App& app) {
    DropGooUndoMesh(app.goo.goo1);
    DropGooUndoMesh(app.goo.goo2);
}

// Rebuilds the brush for the current size and parameter, then brings the outline and the preview
// into line with it. The rebuild comes first because the preview is drawn from the instance's
// brush, mode, direction and kernel parameter.
void UpdateGooBrush(GooInstance& goo, const GooControls& c) {
    const int side = c.size.position();
    RebuildGooBrush(goo, side, c.param.position());
    // Starting from the present outline keeps its centre and visibility; only the radius changes.
    ui::BrushOutline outline = c.view.brushOutline();
    // The outline is in view pixels: a brush 50 wide at scale 0.5 has a radius of 12.5, rounded to
    // 13.
    outline.radius = std::round(side / 2.0 * c.scale());
    c.view.setBrushOutline(outline);
    Bitmap32 preview(c.previewSide, c.previewSide);
    DrawGooBrushPreview(preview, goo.brush, goo.mode, goo.direction, goo.kernelParameter);
    Bitmap32ToView(preview, c.preview);
}

// Takes the brush settings from the bars, whose positions are hundredths: 50 becomes 0.5. The
// read-outs show the raw positions. Size is not stored here; UpdateGooBrush reads that bar itself.
void GooParamChange(GooInstance& goo, const GooControls& c) {
    goo.brush.pressure = c.pressure.position() / 100.0;
    goo.brush.pinch = c.pinch.position() / 100.0;
    goo.brush.feather = c.feather.position() / 100.0;
    c.pressureLabel.setCaption(QString::number(c.pressure.position()));
    c.pinchLabel.setCaption(QString::number(c.pinch.position()));
    c.featherLabel.setCaption(QString::number(c.feather.position()));
    c.paramLabel.setCaption(QString::number(c.param.position()));
    UpdateGooBrush(goo, c);
}

void SelectGooWarpMode(GooInstance& goo, const GooControls& c, const LanguageTables& texts) {
    // If none of the four buttons is checked, the mode stays as it was.
    goo.mode = c.warp.checked()     ? GooMode::Warp
               : c.zoom.checked()   ? GooMode::Zoom
               : c.twirl.checked()  ? GooMode::Twirl
               : c.flower.checked() ? GooMode::Flower
                                    : goo.mode;
    const bool parameter = goo.mode != GooMode::Warp;
    c.paramCaption.setEnabled(parameter);
    c.param.setEnabled(parameter);
    c.paramLabel.setEnabled(parameter);
    // Warp has no line here: its caption keeps the previous text, greyed out by the lines above.
    if (goo.mode == GooMode::Zoom) c.paramCaption.setCaption(texts.interface(kSoftnessCaption));
    if (goo.mode == GooMode::Twirl) c.paramCaption.setCaption(texts.interface(kStrengthCaption));
    if (goo.mode == GooMode::Flower) c.paramCaption.setCaption(texts.interface(kLeavesCaption));
    goo.direction = directionOf(c);
    // Mode and direction must both be set by now, as the brush and its preview depend on them.
    UpdateGooBrush(goo, c);
}

// Previews a new size while the bar is dragged: only the outline and the read-out follow, and the
// brush maps stay as they are. The outline is placed in the middle of the view because the mouse
// is on the bar at that time.
void GooBrushSizeChange(const GooControls& c) {
    const int side = c.size.position();
    ui::BrushOutline outline;
    outline.visible = true;
    outline.radius = std::round(side / 2.0 * c.scale());
    outline.centreX = c.view.width() / 2.0;
    outline.centreY = c.view.height() / 2.0;
    c.view.setBrushOutline(outline);
    c.sizeLabel.setCaption(QString::number(side));
}

void GooStrokeStart(App& app, int instance, const ui::MouseEvent& mouse) {
    GooInstance& goo = GooInstanceOf(app.goo, instance);
    // No picture, because it was refused or is still deferred: nothing to warp and no snapshot to
    // take.
    if (goo.map.isEmpty()) return;
    // Must come before the stroke begins, so that the snapshot holds the state a reverse returns
    // to.
    saveGooUndo(app, instance);
    const GooControls c = GooControlsOf(app, instance);
    if (warps(mouse)) BeginGooStroke(goo, pictureCentre(c.view, mouse), directionOf(c));
}

// Runs on every mouse move over the view. The outline follows the mouse even with no button held
// or no picture loaded; the warp needs both.
void GooStrokeStep(GooInstance& goo, const GooControls& c, const ui::MouseEvent& mouse) {
    ui::BrushOutline outline = c.view.brushOutline();
    outline.visible = true;
    outline.centreX = mouse.x;
    outline.centreY = mouse.y;
    c.view.setBrushOutline(outline);
    if (goo.map.isEmpty() || !warps(mouse)) return;
    // The step returns the area it changed, and only that area is copied to the view, which keeps
    // the cost of a move tied to the brush and not to the picture.
    ShowGooView(goo, c.view, StepGooStroke(goo, pictureCentre(c.view, mouse), directionOf(c), c.sampler));
}

void GooStrokeEnd(App& app, int instance) {
    // Does not wait, so releasing the button never stalls on the disk. A write that is still
    // running is collected by the next stroke or reverse.
    collectSnapshot(app, instance, false);
}

void ReverseGoo(App& app, int instance) {
    GooInstance& goo = GooInstanceOf(app.goo, instance);
    const GooControls c = GooControlsOf(app, instance);
    // The snapshot to be read may still be on its way to disk, so its write has to finish first.
    collectSnapshot(app, instance, true);
    QString error;
    const GooReverse outcome = ReverseGooStroke(goo, undoFiles(app, instance), c.sampler, &error);
    // With nothing to undo, the view and the read-out are already right.
    if (outcome == GooReverse::Nothing) return;
    if (outcome == GooReverse::Unread) {
        // The level still falls, so the next reverse reaches the snapshot below; the person
        // learns why this one changed nothing.
        log(app, QStringLiteral("Goo undo snapshot not read (") + error + QLatin1Char(')'));
        app.form1.StatusBar.setPanelText(
            1, QStringLiteral(" The undo step could not be read (%1); the picture stays as it is").arg(error));
    }
    c.reverse.setCaption(QString::number(goo.undoLevel));
    ShowGooView(goo, c.view);
}

// Takes the instance's picture back through ResetGooBoard, then sets the undo read-out to 0 and
// refreshes the whole view, since strokes may have touched any part of it.
void ResetGoo(GooInstance& goo, const GooControls& c) {
    ResetGooBoard(goo);
    c.reverse.setCaption(QStringLiteral("0"));
    ShowGooView(goo, c.view);
}

// Installs the event handlers of both panels, the hooks and the kind selectors. The handlers keep
// a reference to app, so app has to outlive the controls that hold them.
void WireGooPanel(App& app) {
    MainWindow& f = app.form1;
    panels::GooPanelControls& g = f.goo();
    auto instanceOf = [&app](const ui::Control& sender) { return GooInstanceOfControl(app, &sender); };
    // The instance whose control sent the event, with its controls.
    auto target = [&app, instanceOf](const ui::Control& sender) {
        const int instance = instanceOf(sender);
        // The pair refers to the instance itself, so changes made by a handler reach app.goo; the
        // control set is put together anew for each event.
        return std::pair<GooInstance&, GooControls>(GooInstanceOf(app.goo, instance), GooControlsOf(app, instance));
    };

    for (ui::TrackBar* bar : {&g.GooBrushSizeBar, &g.GooBrushSizeBar2})
        bar->OnChange = [&app, instanceOf](ui::Control& sender) {
            // Size has its own handler because dragging it should not rebuild the brush, unlike
            // the bars in the next loop.
            GooBrushSizeChange(GooControlsOf(app, instanceOf(sender)));
        };
    for (ui::TrackBar* bar : {&g.GooPinchBar, &g.GooPressureBar, &g.GooFeatherBar, &g.GooParamBar,
                              &g.GooPinchBar2, &g.GooPressureBar2, &g.GooFeatherBar2, &g.GooParamBar2})
        bar->OnChange = [target](ui::Control& sender) {
            auto [goo, c] = target(sender);
            GooParamChange(goo, c);
        };
    // Releasing a bar rebuilds the brush: the size takes effect here.
    for (ui::TrackBar* bar : {&g.GooBrushSizeBar, &g.GooPinchBar, &g.GooPressureBar, &g.GooFeatherBar,
                              &g.GooParamBar, &g.GooBrushSizeBar2, &g.GooPinchBar2, &g.GooPressureBar2,
                              &g.GooFeatherBar2, &g.GooParamBar2, &g.GooPatSizeBar, &g.GooPatRandBar})
        bar->OnLastChange = [target](ui::Control& sender) {
            auto [goo, c] = target(sender);
            UpdateGooBrush(goo, c);
        };
    for (ui::RadioButton* radio :
         {&g.RBWarp, &g.RBTwirl, &g.RBZoom, &g.RBFlower, &g.RBGooLeft, &g.RBGooRight, &g.RBWarp2, &g.RBTwirl2,
          &g.RBZoom2, &g.RBFlower2, &g.RBGooLeft2, &g.RBGooRight2})
        radio->OnClick = [&app, target](ui::Control& sender) {
            auto [goo, c] = target(sender);
            SelectGooWarpMode(goo, c, app.texts);
        };
    for (ui::Button* button : {&g.GooResetBtn, &g.GooResetBtn2})
        button->OnClick = [target](ui::Control& sender) {
            auto [goo, c] = target(sender);
            ResetGoo(goo, c);
        };
    for (ui::Button* button : {&g.ReverseBtn, &g.ReverseBtn2})
        button->OnClick = [&app, instanceOf](ui::Control& sender) { ReverseGoo(app, instanceOf(sender)); };
    for (ui::ImageView* view : {&f.GooImg, &g.GooImg2}) {
        // Starting a stroke takes app, as the snapshot needs the temporary folder, the log and the
        // dialogs. A move gets by with the instance and its controls.
        view->OnMouseDown = [&app, instanceOf](ui::Control& sender, const ui::MouseEvent& mouse) {
            GooStrokeStart(app, instanceOf(sender), mouse);
        };
        view->OnMouseMove = [target](ui::Control& sender, const ui::MouseEvent& mouse) {
            auto [goo, c] = target(sender);
            GooStrokeStep(goo, c, mouse);
        };
        view->OnMouseUp = [&app, instanceOf](ui::Control& sender, const ui::MouseEvent&) {
            GooStrokeEnd(app, instanceOf(sender));
        };
    }
    // Scrolling and zooming are wired for the main view only; the second panel has no such
    // controls here.
    for (ui::ScrollBar* bar : {&f.HorGooBar, &f.VerGooBar})
        bar->OnChange = [&app](ui::Control&) { GooScrollBarChange(app); };
    // The two buttons and the zoom bar share one function, which receives the sender to tell them
    // apart.
    for (ui::Button* button : {&f.Goo1xBtn, &f.GooFitBtn})
        button->OnClick = [&app](ui::Control& sender) { SetGooZoom(app, &sender); };
    f.GooZoomBar.OnChange = [&app](ui::Control& sender) { SetGooZoom(app, &sender); };
    f.GooImg.OnResize = [&app](ui::Control&) { GooViewResized(app); };
    for (ui::TrackBar* bar : {&g.GooPatSizeBar, &g.GooPatRandBar})
        bar->OnChange = [&app](ui::Control&) {
            // Moving either bar rewrites both read-outs.
            app.form1.goo().Label87.setCaption(QString::number(app.form1.goo().GooPatSizeBar.position()));
            app.form1.goo().Label88.setCaption(QString::number(app.form1.goo().GooPatRandBar.position()));
        };

    app.hooks.resetGooPicture = [&app] { ResetGooPicture(app); };
    app.hooks.layoutGooPanel = [&app] { LayoutGooPanel(app); };
    PatternGenerators& gen = app.creation.generators;
    gen.selectKind[std::size_t(KindIndex(Kind::Goo))] = [&app] { GooParamChange(app.goo.goo1, GooControlsOf(app, 1)); };
    gen.selectKind[std::size_t(KindIndex(Kind::GooPattern))] = [&app] {
        // The grid must exist before the brush of instance 2 is updated, and this may be the first
        // time it is needed.
        PrepareGooMesh(app);
        GooParamChange(app.goo.goo2, GooControlsOf(app, 2));
    };
    // The panel can also be opened from its tool bar button with another kind chosen.
    g.GooPanel2.changed.connect([&app] {
        // Reacts only while the panel is visible. Running this again after the kind selector does
        // no harm, because PrepareGooMesh does nothing once the grid is there.
        if (app.form1.goo().GooPanel2.visible()) PrepareGooMesh(app);
    });
}

} // namespace tv
