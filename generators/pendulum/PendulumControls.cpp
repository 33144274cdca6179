/*
 * Copies the pendulum panel's settings into plain structs, so that computing and stroking a curve
 * need no access to the controls. ReadCurveDrawing is the entry that gathers everything for one
 * drawing: the parameters of the chosen curve kind, the colours and the stroke settings. Choosing
 * colours from the picture overrides the canvas and pen colours throughout. Nothing in the
 * application state is changed by these readers.
 */
#include "generators/pendulum/PendulumControls.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "core/panels/HarmPanel.h"

namespace tv {

bool ColoursFromPictureMode(const App& app) {
    // Compares the list position with the enum value, so the entries of MultiColorBox must keep
    // the order of CurveColourMode.
    return app.form1.harm().MultiColorBox.itemIndex() == int(CurveColourMode::ColoursFromPicture);
}

HarmonographParams ReadHarmonographParams(const App& app, int width, int height) {
    const panels::HarmPanelControls& f = app.form1.harm();
    HarmonographParams p;
    p.width = width;
    p.height = height;
    // The scale is program state, not a control: it has to be set before the parameters are read,
    // as ComputePreviewCurve does when it switches to 1 first.
    p.multiplier = app.pendulum.EnlargeMultiplier;
    p.noInterpolation = f.CBInterPol.checked();
    p.amount = f.Amount.value();
    // Reverses the slider: on a range of 1 to 50, position 40 gives a divisor of 11. Within the
    // slider's range the result never falls below its minimum.
    p.densityDivisor = f.HarmDensBar.min() + f.HarmDensBar.max() - f.HarmDensBar.position();
    p.zoomPercent = f.ZoomFactBar.position();
    p.panXPercent = f.PanBarX.position();
    p.panYPercent = f.PanBarY.position();
    // The order in these tables matters: ComputeHarmonograph mixes entries 0 and 1 by penAngle and
    // entries 2 and 3 by paperAngle.
    const ui::CheckBox* active[] = {&f.CB1, &f.CB2, &f.CB3, &f.CB4};
    const ui::TrackBar* ampl[] = {&f.Ampl1, &f.Ampl2, &f.Ampl3, &f.Ampl4};
    const ui::TrackBar* freq[] = {&f.Freq1, &f.Freq2, &f.Freq3, &f.Freq4};
    const ui::TrackBar* phas[] = {&f.Phas1, &f.Phas2, &f.Phas3, &f.Phas4};
    const ui::TrackBar* damp[] = {&f.Damp1, &f.Damp2, &f.Damp3, &f.Damp4};
    for (int k = 0; k < 4; ++k) {
        p.active[std::size_t(k)] = active[k]->checked();
        p.amplitude[std::size_t(k)] = ampl[k]->position();
        p.frequency[std::size_t(k)] = freq[k]->position();
        p.phase[std::size_t(k)] = phas[k]->position();
        p.damping[std::size_t(k)] = damp[k]->position();
    }
    p.offset = f.Offset.value();
    p.penAngle = f.Angl1.value();
    p.paperAngle = f.Angl2.value();
    p.paperTurn = f.Angl3.value();
    p.rotation = f.HarmRotBar.position();
    return p;
}

PantographParams ReadPantographParams(const App& app, int width, int height) {
    const panels::HarmPanelControls& f = app.form1.harm();
    PantographParams p;
    p.width = width;
    p.height = height;
    p.multiplier = app.pendulum.EnlargeMultiplier;
    p.noInterpolation = f.CBInterPol.checked();
    p.amount = f.Amount.value();
    p.zoomPercent = f.ZoomFactBar.position();
    p.panXPercent = f.PanBarX.position();
    p.panYPercent = f.PanBarY.position();
    // Inner radii first, then outer ones: PantographGeometryOf pairs entries 0 and 2 for the left
    // disk and 1 and 3 for the right.
    p.radius = {f.Radius1.position(), f.Radius2.position(), f.Radius3.position(), f.Radius4.position()};
    p.diskDistance = f.DiskDist.position();
    p.rodLength = f.PentaLen.position();
    p.diskSpeed = f.Speed1.position();
    p.speedOffset = f.OffBar.position();
    p.paperSpeed = f.Speed3.position();
    p.offset = f.Offset.value();
    p.rotation = f.HarmRotBar.position();
    return p;
}

// Leaves progress and stopped empty, which means a silent drawing that runs through; drawOnce sets
// both for an output outside a script.
StrokeSettings ReadStrokeSettings(const App& app, int width, int height) {
    const MainWindow& f = app.form1;
    StrokeSettings s;
    s.lineWidth = f.LineSpin.value();
    s.antiAlias = f.harm().CBAlias.checked();
    const bool fromPicture = ColoursFromPictureMode(app);
    // The picture mode draws black so that the picture can be blended in; only " Multi" colours
    // every sample.
    s.perSample = f.harm().RB3.checked() && !fromPicture;
    s.pen = fromPicture ? kBlack : f.harm().ColPen.selected();
    // The raw list index is passed on even in the picture mode, where perSample is false and the
    // strokes use the pen colour instead.
    s.colours.mode = f.harm().MultiColorBox.itemIndex();
    s.colours.width = width;
    s.colours.height = height;
    s.colours.first = f.harm().HSVBox1.selected();
    s.colours.second = f.harm().HSVBox2.selected();
    return s;
}

CurveDrawing ReadCurveDrawing(const App& app, bool harmonograph, int width, int height) {
    const panels::HarmPanelControls& f = app.form1.harm();
    CurveDrawing d;
    d.harmonograph = harmonograph;
    // Only the chosen kind is read; the other parameter struct keeps its defaults, so harmonograph
    // decides which of the two may be used.
    if (harmonograph)
        d.harmonographParams = ReadHarmonographParams(app, width, height);
    else
        d.pantographParams = ReadPantographParams(app, width, height);
    d.coloursFromPicture = ColoursFromPictureMode(app);
    // ColourCurveFromPicture expects a black drawing on white, so the panel's own colours are
    // passed over in that mode.
    d.canvas = d.coloursFromPicture ? kWhite : f.ColCanv.selected();
    d.pen = d.coloursFromPicture ? kBlack : f.ColPen.selected();
    // Without a stroke kind chosen the canvas stays blank.
    d.strokes = f.RB1.checked()                       ? CurveStrokeKind::Lines
                : f.RB2.checked() || f.RB3.checked() ? CurveStrokeKind::Beziers
                                                     : CurveStrokeKind::None;
    // RB2 and RB3 both stroke Beziers; what sets them apart is perSample, which comes in here.
    d.stroke = ReadStrokeSettings(app, width, height);
    return d;
}

} // namespace tv
