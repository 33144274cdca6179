#include "generators/goo/GooTool.h"

#include "core/App.h"
#include "engine/pictures/BitmapCopies.h"
#include "generators/goo/GooKernels.h"
#include "generators/goo/GooPictures.h"
#include "generators/goo/GooUndo.h"
#include "generators/goo/GooView.h"
#include "generators/goo/GooWarp.h"
#include "platform/io/MemoryInfo.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

constexpr int kSoftnessCaption = 271;
constexpr int kStrengthCaption = 272;
constexpr int kLeavesCaption = 273;

GooUndoFiles undoFiles(App& app, int instance) {
    return {app.folders.TempDir, GooControlsOf(app, instance).undoStem};
}

void log(App& app, const QString& line) {
    app.form1.Dump.append(line);
}

// Sizes the map like the source and shows the source unwarped.
void setUpInstance(GooInstance& goo, Bitmap32 source) {
    DropGooUndoMesh(goo);
    goo.source = std::move(source);
    goo.map.setSize(goo.source.width(), goo.source.height());
    goo.map.clear();
    goo.viewBitmap = goo.source;
    goo.undoLevel = 0;
    goo.direction = 0;
    goo.warpFactor = {};
    goo.created = true;
}

void setSizeBarMaximum(App& app) {
    const int w = app.goo.goo1.source.width();
    if (w > 0) app.form1.GooBrushSizeBar.setMax(std::max(app.form1.GooBrushSizeBar.min(), w / 4));
}

QPoint pictureCentre(const ui::ImageView& view, const ui::MouseEvent& mouse) {
    return QPoint(int(std::floor(view.toPictureX(mouse.x))), int(std::floor(view.toPictureY(mouse.y))));
}

// Left or right button held: the stroke warps, in the direction of the radio buttons.
bool gooMouseDirection(GooInstance& goo, const GooControls& c, const ui::MouseEvent& mouse) {
    if (!mouse.leftHeld && !mouse.rightHeld) return false;
    goo.direction = c.left.checked() ? 0 : 1;
    return true;
}

} // namespace

GooControls GooControlsOf(App& app, int instance) {
    MainWindow& f = app.form1;
    if (instance == 2)
        return {f.GooImg2,
                f.GooBrushSizeBar2,
                f.GooSizeLbl2,
                f.GooPressureBar2,
                f.GooPresLbl2,
                f.GooPinchBar2,
                f.GooPinchLbl2,
                f.GooFeatherBar2,
                f.GoofeatherLbl2,
                f.GooParamLabel2,
                f.GooParamBar2,
                f.GooParamLbl2,
                f.RBWarp2,
                f.RBZoom2,
                f.RBTwirl2,
                f.RBFlower2,
                f.RBGooLeft2,
                f.RBGooRight2,
                f.GooBrushMeshPreview2,
                107,
                f.ReverseBtn2,
                QStringLiteral("goomesh2"),
                RemapSampler::Nearest};
    return {f.GooImg,
            f.GooBrushSizeBar,
            f.GooSizeLbl,
            f.GooPressureBar,
            f.GooPresLbl,
            f.GooPinchBar,
            f.GooPinchLbl,
            f.GooFeatherBar,
            f.GoofeatherLbl,
            f.GooParamLabel,
            f.GooParamBar,
            f.GooParamLbl,
            f.RBWarp,
            f.RBZoom,
            f.RBTwirl,
            f.RBFlower,
            f.RBGooLeft,
            f.RBGooRight,
            f.GooBrushMeshPreview,
            125,
            f.ReverseBtn,
            QStringLiteral("goomesh"),
            RemapSampler::Linear};
}

GooInstance& GooInstanceOf(GooState& goo, int instance) {
    return instance == 2 ? goo.goo2 : goo.goo1;
}

int GooInstanceOfControl(App& app, const ui::Control* control) {
    for (const ui::Control* c = control; c; c = c->parent())
        if (c == &app.form1.GooPanel2) return 2;
    return 1;
}

double GooViewScale(App& app, int instance) {
    return instance == 2 ? 1.0 : app.form1.GooImg.zoom() / 100.0;
}

void ShowGooView(App& app, int instance, QRect rect) {
    GooInstance& goo = GooInstanceOf(app.goo, instance);
    ui::ImageView& view = GooControlsOf(app, instance).view;
    const Bitmap32& bmp = goo.viewBitmap;
    QImage& pixels = view.pixels();
    if (rect.isEmpty() || pixels.size() != QSize(bmp.width(), bmp.height())) {
        Bitmap32ToView(bmp, view);
        return;
    }
    rect = rect.intersected(QRect(0, 0, bmp.width(), bmp.height()));
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const std::uint32_t* from = bmp.scanLine(y) + rect.left();
        auto* to = reinterpret_cast<std::uint32_t*>(pixels.scanLine(y)) + rect.left();
        for (int i = 0; i < rect.width(); ++i)
            to[i] = from[i] | 0xFF000000u;
    }
    view.updateRect(rect);
}

void InitGooMesh(App& app) {
    MainWindow& f = app.form1;
    GooInstance& goo = app.goo.goo2;
    Bitmap32 grid = CreateGooGrid();
    ClearBorderAlpha(grid);
    setUpInstance(goo, std::move(grid));
    f.GooImg2.setCursor(ui::Cursor::None);
    ShowGooView(app, 2);
    GooParamChange(app, 2);
    GooBrushSizeChange(app, 2);
}

void PrepareGooMesh(App& app) {
    if (!app.goo.goo2.created) InitGooMesh(app);
}

namespace {

bool gooPageShown(const App& app) {
    return app.form1.PageControl0.activePage() == &app.form1.TabGoo;
}

// Lets instance 1's picture, view bitmap and map go.
void releaseGooPicture(GooInstance& goo) {
    ReleaseGooUndoCopy(goo);
    goo.source = Bitmap32();
    goo.viewBitmap = Bitmap32();
    goo.map = VectorMap();
    goo.undoLevel = 0;
}

// Instance 1 made from the source picture at the paper's grid size and shown, keeping the
// chosen warp mode. A size that memory cannot hold is refused with a message; the instance then
// has no picture and strokes do nothing.
void makeGooPicture(App& app) {
    GooInstance& goo = app.goo.goo1;
    const GooMode mode = goo.mode;
    const MeshTables& m = app.mesh;
    const Bitmap32& picture = app.bitmaps.SourceBmp;
    const QSize size = GooPictureSize(picture, m.GridCols * m.GridCellSize, m.GridRows * m.GridCellSize);
    app.goo.PicturePending = false;
    releaseGooPicture(goo); // its memory serves the new picture
    const std::uint64_t free = io::MemoryInfo::availableMemory();
    const std::uint64_t shown = std::uint64_t(app.form1.GooImg.pixels().sizeInBytes());
    QString refusal;
    const bool fits = picture.isEmpty() || GooPictureFits(size, free > 0 ? free + shown : 0, &refusal);
    setUpInstance(goo, fits ? MakeGooPicture(picture, size) : Bitmap32());
    goo.mode = mode;
    goo.direction = app.form1.RBGooLeft.checked() ? 0 : 1;
    ShowGooView(app, 1);
    if (!fits) {
        log(app, refusal);
        app.dialogs.warning(refusal);
        return;
    }
    setSizeBarMaximum(app);
    FitGooZoom(app);
    UpdateGooScrollBars(app);
}

// The picture is made when the goo page is next shown; until then it holds no memory.
void deferGooPicture(App& app) {
    releaseGooPicture(app.goo.goo1);
    app.goo.PicturePending = true;
    app.flags.GooPanelLaidOut = false; // so that showing the page lays it out and makes it
}

} // namespace

void InitGoo(App& app) {
    MainWindow& f = app.form1;
    app.flags.GooPanelLaidOut = false;
    f.GooImg.setCursor(ui::Cursor::None);
    if (gooPageShown(app))
        makeGooPicture(app);
    else
        deferGooPicture(app);
    GooParamChange(app, 1);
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
    if (app.goo.PicturePending && gooPageShown(app)) makeGooPicture(app);
}

void UpdateGooBrush(App& app, int instance) {
    GooInstance& goo = GooInstanceOf(app.goo, instance);
    GooControls c = GooControlsOf(app, instance);
    const int side = c.size.position();
    for (VectorMap& m : goo.brushMaps)
        m.setSize(side, side);
    goo.scratch.setSize(side, side);
    goo.kernelParameter = GooKernelParameter(goo.mode, c.param.position());
    BuildGooBrushMaps(goo.brushMaps, goo.mode, goo.kernelParameter, goo.brush);
    ui::BrushOutline outline = c.view.brushOutline();
    outline.radius = std::round(side / 2.0 * GooViewScale(app, instance));
    c.view.setBrushOutline(outline);
    Bitmap32 preview(c.previewSide, c.previewSide);
    DrawGooBrushPreview(preview, goo.brush, goo.mode, goo.direction, goo.kernelParameter);
    Bitmap32ToView(preview, c.preview);
}

void GooParamChange(App& app, int instance) {
    GooInstance& goo = GooInstanceOf(app.goo, instance);
    GooControls c = GooControlsOf(app, instance);
    goo.brush.pressure = c.pressure.position() / 100.0;
    goo.brush.pinch = c.pinch.position() / 100.0;
    goo.brush.feather = c.feather.position() / 100.0;
    c.pressureLabel.setCaption(QString::number(c.pressure.position()));
    c.pinchLabel.setCaption(QString::number(c.pinch.position()));
    c.featherLabel.setCaption(QString::number(c.feather.position()));
    c.paramLabel.setCaption(QString::number(c.param.position()));
    UpdateGooBrush(app, instance);
}

void SelectGooWarpMode(App& app, int instance) {
    GooInstance& goo = GooInstanceOf(app.goo, instance);
    GooControls c = GooControlsOf(app, instance);
    goo.mode = c.warp.checked()     ? GooMode::Warp
               : c.zoom.checked()   ? GooMode::Zoom
               : c.twirl.checked()  ? GooMode::Twirl
               : c.flower.checked() ? GooMode::Flower
                                    : goo.mode;
    const bool parameter = goo.mode != GooMode::Warp;
    c.paramCaption.setEnabled(parameter);
    c.param.setEnabled(parameter);
    c.paramLabel.setEnabled(parameter);
    if (goo.mode == GooMode::Zoom) c.paramCaption.setCaption(app.texts.interface(kSoftnessCaption));
    if (goo.mode == GooMode::Twirl) c.paramCaption.setCaption(app.texts.interface(kStrengthCaption));
    if (goo.mode == GooMode::Flower) c.paramCaption.setCaption(app.texts.interface(kLeavesCaption));
    goo.direction = c.left.checked() ? 0 : 1;
    UpdateGooBrush(app, instance);
}

void GooBrushSizeChange(App& app, int instance) {
    GooControls c = GooControlsOf(app, instance);
    const int side = c.size.position();
    ui::BrushOutline outline;
    outline.visible = true;
    outline.radius = std::round(side / 2.0 * GooViewScale(app, instance));
    outline.centreX = c.view.width() / 2.0;
    outline.centreY = c.view.height() / 2.0;
    c.view.setBrushOutline(outline);
    c.sizeLabel.setCaption(QString::number(side));
}

void GooStrokeStart(App& app, int instance, const ui::MouseEvent& mouse) {
    GooInstance& goo = GooInstanceOf(app.goo, instance);
    if (goo.map.isEmpty()) return;
    SaveGooUndo(app, instance);
    const GooControls c = GooControlsOf(app, instance);
    if (!gooMouseDirection(goo, c, mouse)) return;
    const int half = goo.brushMaps[0].width() / 2;
    goo.lastPos = pictureCentre(c.view, mouse) - QPoint(half, half);
    goo.warpFactor = {};
}

void GooStrokeStep(App& app, int instance, const ui::MouseEvent& mouse) {
    GooInstance& goo = GooInstanceOf(app.goo, instance);
    GooControls c = GooControlsOf(app, instance);
    ui::BrushOutline outline = c.view.brushOutline();
    outline.visible = true;
    outline.centreX = mouse.x;
    outline.centreY = mouse.y;
    c.view.setBrushOutline(outline);
    if (goo.map.isEmpty() || !gooMouseDirection(goo, c, mouse)) return;
    const int half = goo.brushMaps[0].width() / 2;
    const QRect changed = ApplyGooBrush(goo, pictureCentre(c.view, mouse) - QPoint(half, half), c.sampler);
    ShowGooView(app, instance, changed);
}

namespace {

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
    if (!goo.snapshotWrite.pending() || (!wait && !GooUndoMeshWritten(goo))) return;
    QString error;
    if (FinishGooUndoMesh(goo, &error))
        goo.undoFailureTold = false;
    else
        snapshotNotWritten(app, goo, error);
    GooControlsOf(app, instance).reverse.setCaption(QString::number(goo.undoLevel));
}

} // namespace

void SaveGooUndo(App& app, int instance) {
    GooInstance& goo = GooInstanceOf(app.goo, instance);
    collectSnapshot(app, instance, true);
    QString error;
    if (!SaveGooUndoMesh(goo, undoFiles(app, instance), &error)) snapshotNotWritten(app, goo, error);
    GooControlsOf(app, instance).reverse.setCaption(QString::number(goo.undoLevel));
}

void GooStrokeEnd(App& app, int instance) {
    collectSnapshot(app, instance, false);
}

void StopGooUndoWrites(App& app) {
    DropGooUndoMesh(app.goo.goo1);
    DropGooUndoMesh(app.goo.goo2);
}

void ReverseGoo(App& app, int instance) {
    GooInstance& goo = GooInstanceOf(app.goo, instance);
    collectSnapshot(app, instance, true);
    if (goo.undoLevel <= 0) return;
    QString error;
    if (ReverseGooMesh(goo, undoFiles(app, instance), &error) == GooReverse::Unread) {
        // The level still falls, so the next reverse reaches the snapshot below; the person
        // learns why this one changed nothing.
        log(app, QStringLiteral("Goo undo snapshot not read (") + error + QLatin1Char(')'));
        app.form1.StatusBar.setPanelText(
            1, QStringLiteral(" The undo step could not be read (%1); the picture stays as it is").arg(error));
    }
    GooControlsOf(app, instance).reverse.setCaption(QString::number(goo.undoLevel));
    RenderGooView(goo, GooControlsOf(app, instance).sampler);
    ShowGooView(app, instance);
}

void ResetGoo(App& app, int instance) {
    GooInstance& goo = GooInstanceOf(app.goo, instance);
    ResetGooMap(goo);
    goo.viewBitmap = goo.source;
    GooControlsOf(app, instance).reverse.setCaption(QStringLiteral("0"));
    ShowGooView(app, instance);
}

} // namespace tv
