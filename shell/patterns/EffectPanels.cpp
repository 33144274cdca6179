/*
 * Connects the controls of three effect panels to their drawing routines. Most handlers first
 * update labels or flags and then draw only if CBAutomatic is checked; SubmitSmartGrid draws
 * without asking it. Broken glass splits the work: OnChange refreshes labels and preview, and
 * OnLastChange starts the full render. WireEffectPanels must run before any control responds.
 */
#include "shell/patterns/EffectPanels.h"

#include "core/App.h"
#include "core/Format.h"
#include "core/panels/ExtractPanel.h"
#include "engine/effects/BrokenGlassControls.h"
#include "engine/effects/PenStrokesControls.h"
#include "engine/effects/SmartGridControls.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/ZoomToFit.h"

namespace tv {

void SmartControl(App& app, ui::Control&) {
    MainWindow& f = app.form1;
    f.SmartLbl5.setCaption(Format("%d", {f.CellSizeBar.position()}));
    f.SmartLbl6.setCaption(Format("%d", {f.NestBar.position()}));
    f.SmartLbl7.setCaption(Format("%d", {f.AmountBar.position()}));
    f.SmartLbl8.setCaption(Format("%d", {f.AccuBar.position()}));
    // Handles waiting events, which can change the flags, so these are tested only afterwards.
    app.service.processMessages();
    if (!app.flags.Busy && f.CBAutomatic.checked() && app.flags.PictureLoaded) CreateSmartGrid(app);
}

// Marking comes before rendering, and without a loaded picture neither runs.
void SubmitSmartGrid(App& app) {
    if (!app.flags.PictureLoaded) return;
    MarkSmartGrid(app);
    RenderSmartGrid(app);
}

void GlassBarChange(App& app) {
    MainWindow& f = app.form1;
    app.effects.GlassRatio = glassRatioOf(f.OrientBar.position());
    // The label shows four times the slider position: 10 reads as 40.
    f.Label51.setCaption(Format("%d", {f.SizeBar.position() * 4}));
    f.Label55.setCaption(Format("%2.1f", {app.effects.GlassRatio}));
    f.Label53.setCaption(Format("%d", {f.AngleBar.position()}));
    f.Label57.setCaption(Format("%d", {f.RandBar.position()}));
    f.Label59.setCaption(Format("%d", {f.RotBar.position()}));
    // SizeBarLastChange tests CBMeshOnly the other way round, so a setting gets either the preview
    // or the full render.
    if (f.CBAutomatic.checked() && f.CBMeshOnly.checked()) PreviewBrokenGlass(app);
}

// The gauge is reset and hidden even when nothing was rendered.
void SizeBarLastChange(App& app) {
    MainWindow& f = app.form1;
    if (f.CBAutomatic.checked() && !f.CBMeshOnly.checked()) CreateBrokenGlass(app);
    f.GaugeBar.setProgress(0);
    f.GaugeBar.setVisible(false);
}

void UpdateBrushStrokes(App& app, ui::Control& sender) {
    MainWindow& f = app.form1;
    // Cleared before the return below, so a change made while CBAutomatic is off still invalidates
    // the cache for the next drawing.
    if (&sender == &f.BrushContrSpin || &sender == &f.BrushDepthSpin) app.flags.PenCacheReady = false;
    if (&sender == &f.CBBrushNocol) {
        app.flags.PenCacheReady = false;
        const bool on = f.CBBrushNocol.checked();
        // These four controls are usable only while CBBrushNocol is checked.
        f.Label91.setEnabled(on);
        f.Label102.setEnabled(on);
        f.BrushThresSpin.setEnabled(on);
        f.BrushSteepSpin.setEnabled(on);
    }
    if (!f.CBAutomatic.checked() || !app.flags.PictureLoaded) return;
    CreatePenStrokes(app);
    // ResultBmp is copied to the viewer only after the strokes are drawn, and the zoom follows the
    // new picture.
    Bitmap32ToView(app.bitmaps.ResultBmp, f.Viewer);
    ZoomToFit(app);
}

// The lambdas keep a reference to `app`, which must outlive the controls.
void WireEffectPanels(App& app) {
    MainWindow& f = app.form1;
    for (ui::TrackBar* bar : {&f.CellSizeBar, &f.NestBar, &f.AmountBar, &f.AccuBar})
        bar->OnChange = [&app](ui::Control& sender) { SmartControl(app, sender); };
    f.SubmitBtn.OnClick = [&app](ui::Control&) { SubmitSmartGrid(app); };

    for (ui::TrackBar* bar : {&f.OrientBar, &f.SizeBar, &f.AngleBar, &f.RandBar, &f.RotBar})
        bar->OnChange = [&app](ui::Control&) { GlassBarChange(app); };
    // SpinShade has only this handler, so changing it starts no full render.
    f.SpinShade.OnChange = [&app](ui::Control&) { GlassBarChange(app); };
    for (ui::TrackBar* bar :
         {&f.SizeBar, &f.OrientBar, &f.AngleBar, &f.RandBar, &f.RotBar, &f.extract().ExtractAmountBar})
        bar->OnLastChange = [&app](ui::Control&) { SizeBarLastChange(app); };
    for (ui::CheckBox* box : {&f.OutlineBox, &f.FrameBox, &f.ShadeBox, &f.CBTrim})
        box->OnClick = [&app](ui::Control&) { SizeBarLastChange(app); };

    for (ui::SpinEdit* spin : {&f.BrushLenSpin, &f.BrushThickSpin, &f.BrushSteepSpin, &f.BrushContrSpin,
                               &f.BrushInterSpin, &f.BrushThresSpin, &f.BrushAngleSpin, &f.BrushDepthSpin})
        spin->OnChange = [&app](ui::Control& sender) { UpdateBrushStrokes(app, sender); };
    for (ui::CheckBox* box : {&f.CBBrushHatch, &f.CBBrushSource, &f.CBBrushMult, &f.CBBrushNocol})
        box->OnClick = [&app](ui::Control& sender) { UpdateBrushStrokes(app, sender); };
}

} // namespace tv
