/*
 * Answers the pendulum panel's controls by turning slider moves, clicks and colour choices into
 * labels, matched pendulum pairs, random settings and a redraw. WirePendulumPanel binds the
 * handlers, which run inside guarded and reach the functions above it. Code that sets several
 * controls holds a CurveRedrawLock, because a control's change handler could otherwise start a
 * drawing for each one. UpdateGraph and UpdateHarmonicsGraph return at once while that lock is
 * set, so its scope has to end before the single redraw is asked for.
 */
#include "generators/pendulum/PendulumPanel.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "core/PatternKinds.h"
#include "core/panels/HarmPanel.h"
#include "engine/pictures/TextureLayer.h"
#include "generators/pendulum/ColourPresets.h"
#include "generators/pendulum/CurveAnimation.h"
#include "generators/pendulum/CurveRedrawLock.h"
#include "generators/pendulum/PendulumDrawing.h"

#include <array>
#include <exception>

namespace tv {

namespace {

// No exception leaves a handler: the error box shows it (the drawing has cleaned up already).
template <typename F> void guarded(App& app, F&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        app.dialogs.error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // Something thrown that is not a std::exception has no what() text, so a fixed sentence is
        // shown.
        app.dialogs.error(QStringLiteral("An unexpected error stopped the drawing."));
    }
}

QString number(int v) {
    return QString::number(v);
}

// Min x a + Random(Max - Min) x b, rounded.
int randomIn(const std::function<int(int)>& random, int min, int max, double a, double b) {
    // With a = 0.7 and b = 0.8 a bar from 0 to 100 gets 0 to 79, since random(100) ends at 99. A
    // minimum above zero is scaled too: 10 to 110 gives 7 to 86, so the result can lie below the
    // bar's minimum and relies on the control to limit it.
    return Round(min * a + random(max - min) * b);
}
void randomise(ui::TrackBar& bar, const std::function<int(int)>& random, double a, double b) {
    bar.setPosition(randomIn(random, bar.min(), bar.max(), a, b));
}

} // namespace

void InitHarmonograph(App& app) {
    // Multiplier 1 is the scale of the view. The picture is emptied together with its ready flag,
    // so the flag never announces an old picture.
    app.pendulum.EnlargeMultiplier = 1;
    app.pendulum.PendulumPictureReady = false;
    app.pendulum.PendulumPicture = Bitmap32();
    panels::HarmPanelControls& f = app.form1.harm();
    for (ui::PageControl* pages : {&f.PageControl1, &f.PageControl2, &f.PageControl3})
        pages->setActivePageIndex(0);
    LoadColorPresets(app);
}

namespace {

// The second pendulum of a pair takes the first one's frequency, amplitude, phase and damping.
void copyPendulum(ProgramFlags& flags, const std::array<const ui::TrackBar*, 4>& from,
                  const std::array<ui::TrackBar*, 4>& to) {
    // Moving the target sliders may run their change handlers, and under the lock these return
    // without drawing. The caller decides whether a redraw follows.
    CurveRedrawLock lock(flags);
    // Sliders are matched by index alone, so both lists must name them in the same order:
    // frequency, amplitude, phase, damping.
    for (std::size_t i = 0; i < from.size(); ++i)
        to[i]->setPosition(from[i]->position());
}

} // namespace

void SyncPenPendulums(App& app) {
    panels::HarmPanelControls& f = app.form1.harm();
    copyPendulum(app.flags, {&f.Freq1, &f.Ampl1, &f.Phas1, &f.Damp1}, {&f.Freq2, &f.Ampl2, &f.Phas2, &f.Damp2});
}

void SyncPaperPendulums(App& app) {
    panels::HarmPanelControls& f = app.form1.harm();
    copyPendulum(app.flags, {&f.Freq3, &f.Ampl3, &f.Phas3, &f.Damp3}, {&f.Freq4, &f.Ampl4, &f.Phas4, &f.Damp4});
}

void UpdatePendulumLabels(App& app) {
    panels::HarmPanelControls& f = app.form1.harm();
    // Index k stands for pendulum k + 1 in all eight arrays, so a label and its slider must keep
    // the same place in their lists.
    ui::Label* ampl[] = {&f.HarmLbl1, &f.HarmLbl4, &f.HarmLbl7, &f.HarmLbl10};
    ui::Label* phas[] = {&f.HarmLbl2, &f.HarmLbl5, &f.HarmLbl8, &f.HarmLbl11};
    ui::Label* damp[] = {&f.HarmLbl3, &f.HarmLbl6, &f.HarmLbl9, &f.HarmLbl12};
    ui::Label* freq[] = {&f.HarmLbl13, &f.HarmLbl14, &f.HarmLbl15, &f.HarmLbl16};
    const ui::TrackBar* amplBars[] = {&f.Ampl1, &f.Ampl2, &f.Ampl3, &f.Ampl4};
    const ui::TrackBar* phasBars[] = {&f.Phas1, &f.Phas2, &f.Phas3, &f.Phas4};
    const ui::TrackBar* dampBars[] = {&f.Damp1, &f.Damp2, &f.Damp3, &f.Damp4};
    const ui::TrackBar* freqBars[] = {&f.Freq1, &f.Freq2, &f.Freq3, &f.Freq4};
    for (int k = 0; k < 4; ++k) {
        // Amplitude is shown at 1 / 2.5 of the slider position: 250 reads as 100 and 50 as 20. The
        // other three values are shown as they are.
        ampl[k]->setCaption(number(Round(amplBars[k]->position() / 2.5)));
        phas[k]->setCaption(number(phasBars[k]->position()));
        damp[k]->setCaption(number(dampBars[k]->position()));
        freq[k]->setCaption(number(freqBars[k]->position()));
    }
    // The offset is taken off before scaling, so position 50 reads as 0 and 250 as 100. Dividing
    // by 2.0 keeps the fraction for Round, where an integer division would already have dropped
    // it.
    f.PanLbl1.setCaption(number(Round((f.Radius3.position() - 50) / 2.0)));
    f.PanLbl3.setCaption(number(Round((f.Radius4.position() - 50) / 2.0)));
    f.PanLbl2.setCaption(number(f.Radius1.position()));
    f.PanLbl4.setCaption(number(f.Radius2.position()));
    f.PanLbl5.setCaption(number(f.DiskDist.position()));
    f.PanLbl6.setCaption(number(Round(f.PentaLen.position() / 3.0)));
    // Position 1 reads as 0 and position 125 as 100, because 124 / 1.24 = 100.
    f.PanLbl7.setCaption(number(Round((f.Speed1.position() - 1) / 1.24)));
    f.PanLbl8.setCaption(number(f.OffBar.position()));
    f.PanLbl9.setCaption(number(f.Speed3.position()));
    f.PanLbl0.setCaption(number(Round((f.ZoomFactBar.position() - 40) / 2.0)));
    f.PanLbl10.setCaption(number(f.PanBarX.position()));
    f.PanLbl11.setCaption(number(f.PanBarY.position()));
    f.PanLbl12.setCaption(number(f.HarmRotBar.position()));
    f.DensLbl.setCaption(number(f.HarmDensBar.position()));
}

void UpdateGraph(App& app) {
    // Changes made by code under the lock, or while EncodingScript is set, stop here before
    // labels, pairs or drawing are touched.
    if (app.flags.CurveRedrawLock || app.flags.EncodingScript) return;
    MainWindow& f = app.form1;
    {
        // The pair copying below moves up to eight sliders whose handlers lead back to this
        // function. The lock turns those calls away, and the block ends before the drawing so that
        // the lock is not held during it.
        CurveRedrawLock lock(app.flags);
        UpdatePendulumLabels(app);
        f.Viewer.setCursor(ui::Cursor::Default);
        if (f.harm().Sync1.checked()) SyncPenPendulums(app);
        if (f.harm().Sync2.checked()) SyncPaperPendulums(app);
    }
    UpdatePendulumGraph(app);
    ApplyTextureLayer(app);
}

void UpdateHarmonicsGraph(App& app) {
    if (app.flags.EncodingScript || app.flags.CurveRedrawLock) return;
    app.form1.Viewer.setCursor(ui::Cursor::Default);
    UpdatePendulumLabels(app);
    // The zoom, pan and rotation sliders serve both kinds, so the kind is chosen here. Unlike
    // UpdateGraph, this path calls the drawing function directly and neither copies pendulum pairs
    // nor applies the texture layer.
    if (app.shell.PatternKind == KindIndex(Kind::Harmonograph))
        DrawHarmonograph(app);
    else
        DrawPantograph(app);
}

void SyncDisks(App& app, const ui::Control& sender) {
    panels::HarmPanelControls& f = app.form1.harm();
    // The sender is recognised by its address, so it must be the panel's own check box; another
    // control changes nothing. Unticking shows the tab again and leaves the copied values in
    // place.
    if (&sender == &f.Sync1) {
        f.TabVerA.setTabVisible(!f.Sync1.checked());
        if (f.Sync1.checked()) SyncPenPendulums(app);
    } else if (&sender == &f.Sync2) {
        f.TabVerP.setTabVisible(!f.Sync2.checked());
        if (f.Sync2.checked()) SyncPaperPendulums(app);
    }
}

void CreateRandom(App& app, const std::function<int(int)>& random) {
    panels::HarmPanelControls& f = app.form1.harm();
    {
        // Up to nineteen controls change in this block. The lock keeps their handlers from drawing
        // half-random settings.
        CurveRedrawLock lock(app.flags);
        if (app.shell.PatternKind == KindIndex(Kind::Harmonograph)) {
            for (ui::TrackBar* bar :
                 {&f.Ampl1, &f.Ampl2, &f.Ampl3, &f.Ampl4, &f.Damp1, &f.Damp2, &f.Damp3, &f.Damp4, &f.Freq1,
                  &f.Freq2, &f.Freq3, &f.Freq4, &f.Phas1, &f.Phas2, &f.Phas3, &f.Phas4})
                randomise(*bar, random, 0.7, 0.8);
            f.Angl1.setValue(random(180));
            f.Angl2.setValue(random(180));
            f.Angl3.setValue(random(380));
        } else {
            randomise(f.Radius1, random, 0.7, 0.8);
            randomise(f.Radius2, random, 0.7, 0.8);
            // Factors 1.3 and 0.6 keep the result away from both ends: a bar from 50 to 250 gets
            // 65 to 184, because 50 x 1.3 = 65 and 199 x 0.6 adds at most 119.4.
            randomise(f.Radius3, random, 1.3, 0.6);
            randomise(f.Radius4, random, 1.3, 0.6);
            for (ui::TrackBar* bar : {&f.DiskDist, &f.OffBar, &f.PentaLen})
                randomise(*bar, random, 0.7, 0.8);
            randomise(f.Speed1, random, 1.3, 0.6);
            randomise(f.Speed3, random, 0.7, 0.8);
        }
    }
    // The amount comes after the lock: its change handler synchronises the pendulum pairs and
    // draws. An amount that stays the same runs no handler, so the same step runs here.
    const int amount = random(Round(f.Amount.max() - 2500.0)) + 2500;
    // The amount runs from 2500 to one below the maximum: with a maximum of 10000, random(7500)
    // gives at most 7499, which makes 9999.
    if (amount != f.Amount.value())
        f.Amount.setValue(amount);
    else
        UpdateGraph(app);
}

void HSVBox1MouseUp(App& app) {
    panels::HarmPanelControls& f = app.form1.harm();
    // With RB3 selected the swatches keep their colours, but the redraw below still runs.
    // Otherwise both swatches are set whichever picker was released, and the lock keeps their
    // OnChange handlers from drawing in between.
    if (!f.RB3.checked()) {
        CurveRedrawLock lock(app.flags);
        f.ColPen.setSelected(f.HSVBox1.selected());
        f.ColCanv.setSelected(f.HSVBox2.selected());
    }
    UpdatePendulumGraph(app);
}

void ColPenMouseDown(App& app, ui::ColorBox& swatch) {
    const std::optional<Color> chosen = app.dialogs.chooseColor(swatch.selected());
    // A cancelled dialog returns no colour, so the swatch stays and nothing is drawn.
    if (!chosen) return;
    {
        CurveRedrawLock lock(app.flags);
        swatch.setSelected(*chosen);
    }
    UpdatePendulumGraph(app);
}

void WirePendulumPanel(App& app) {
    panels::HarmPanelControls& f = app.form1.harm();
    // The handlers keep a reference to app and run long after this function has returned, so app
    // must outlive the controls' use of them.
    auto graph = [&app](ui::Control&) { guarded(app, [&app] { UpdateGraph(app); }); };
    for (ui::TrackBar* bar :
         {&f.Ampl1, &f.Ampl2, &f.Ampl3, &f.Ampl4, &f.Phas1, &f.Phas2, &f.Phas3, &f.Phas4, &f.Damp1, &f.Damp2,
          &f.Damp3, &f.Damp4, &f.Freq1, &f.Freq2, &f.Freq3, &f.Freq4, &f.HarmDensBar})
        bar->OnChange = graph;
    for (ui::SpinEdit* spin : {&f.Amount, &f.Offset, &f.Angl1, &f.Angl2, &f.Angl3})
        spin->OnChange = graph;
    f.Enlargement.OnChange = graph;
    f.MultiColorBox.OnChange = graph;
    for (ui::RadioButton* rb : {&f.RB1, &f.RB2, &f.RB3})
        rb->OnClick = graph;
    for (ui::CheckBox* cb : {&f.CB1, &f.CB2, &f.CB3, &f.CB4, &f.CBAlias})
        cb->OnClick = graph;

    // These sliders get the direct path through UpdateHarmonicsGraph, without the pair copying
    // that the pendulum sliders above need.
    auto harmonics = [&app](ui::Control&) { guarded(app, [&app] { UpdateHarmonicsGraph(app); }); };
    for (ui::TrackBar* bar :
         {&f.Radius1, &f.Radius2, &f.Radius3, &f.Radius4, &f.DiskDist, &f.PentaLen, &f.Speed1, &f.OffBar,
          &f.Speed3, &f.ZoomFactBar, &f.PanBarX, &f.PanBarY, &f.HarmRotBar})
        bar->OnChange = harmonics;

    for (ui::CheckBox* sync : {&f.Sync1, &f.Sync2})
        sync->OnClick = [&app](ui::Control& sender) { guarded(app, [&] { SyncDisks(app, sender); }); };
    f.LuckyHarmBtn.OnClick = [&app](ui::Control&) {
        guarded(app, [&app] {
            app.random.reseed();
            CreateRandom(app, [&app](int n) { return app.random(n); });
        });
    };
    for (ui::HsvColorPicker* picker : {&f.HSVBox1, &f.HSVBox2})
        picker->OnMouseUp = [&app](ui::Control&, const ui::MouseEvent&) {
            guarded(app, [&app] { HSVBox1MouseUp(app); });
        };
    // A click on a swatch opens the colour dialog; a colour set elsewhere, not under the lock,
    // redraws too.
    for (ui::ColorBox* swatch : {&f.ColPen, &f.ColCanv}) {
        // The swatch pointer is captured by value because the loop variable is gone when the click
        // arrives; the control it points to belongs to the panel.
        swatch->OnMouseDown = [&app, swatch](ui::Control&, const ui::MouseEvent&) {
            guarded(app, [&app, swatch] { ColPenMouseDown(app, *swatch); });
        };
        swatch->OnChange = [&app](ui::Control&) {
            // The lock is tested here because this handler goes to UpdatePendulumGraph without
            // passing the test in UpdateGraph.
            if (!app.flags.CurveRedrawLock) guarded(app, [&app] { UpdatePendulumGraph(app); });
        };
    }

    f.PresetBox.OnChange = [&app](ui::Control&) { guarded(app, [&app] { SetPresetColor(app); }); };
    f.ProjectBtn.OnClick = [&app](ui::Control&) { guarded(app, [&app] { SaveNewPreset(app); }); };
    f.PantPresetBox.OnChange = [&app](ui::Control&) {
        if (!app.flags.CurveRedrawLock) guarded(app, [&app] { SetPantoPreset(app); });
    };
    WireCurveAnimation(app);
}

} // namespace tv
