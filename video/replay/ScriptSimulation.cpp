/*
 * Plays a prepared replay in the window, in a plain loop on the calling thread. Each pass
 * interpolates the controls, draws the frame, advances the cursor and then processes messages,
 * which is how a click on the simulate button gets in. That click clears Simulating, the flag the
 * loop tests before each pass. A guard object restores the captions and bars and ends the replay.
 */
#include "video/replay/ScriptSimulation.h"

#include "core/App.h"
#include "core/TextKeys.h"
#include "core/panels/HarmPanel.h"
#include "generators/pendulum/CurveRedrawLock.h"
#include "generators/pendulum/PendulumPanel.h"
#include "video/replay/ReplayAdapters.h"
#include "video/replay/ScriptReplay.h"

namespace tv {

namespace {

void drawSimulationFrame(App& app, ScriptFamily family) {
    ReplayCursor cursor = ReplayCursorOf(app, family);
    ScriptFileSource source(app, family);
    ControlSink sink(app, family);
    ProgramFlags& fl = app.flags;
    panels::HarmPanelControls& f = app.form1.harm();
    if (family == ScriptFamily::Harmo) fl.RenderingOutput = false;
    if (family == ScriptFamily::Panto) app.pendulum.EnlargeMultiplier = 1;
    InterpolateFrame(cursor, sink);
    if (family == ScriptFamily::Mesh) {
        if (app.hooks.createMosaic) app.hooks.createMosaic(nullptr);
        AdvanceFrame(cursor, source);
        return;
    }
    if (family == ScriptFamily::Harmo) {
        {
            // Comes after InterpolateFrame, which writes the parameter controls on each frame. The
            // inner block ends the redraw lock before the preview is drawn.
            const CurveRedrawLock lock(app.flags);
            if (f.Sync1.checked()) SyncPenPendulums(app);
            if (f.Sync2.checked()) SyncPaperPendulums(app);
        }
        app.pendulum.EnlargeMultiplier = 1;
    }
    // The preview of the frame in the view.
    if (app.creation.generators.updatePendulumGraph) app.creation.generators.updatePendulumGraph();
    AdvanceFrame(cursor, source);
}

// Every way out of the loop gives the window back.
struct SimulationGuard {
    App& app;
    // Runs on a normal end, a stop and an exception alike. EndScriptReplay also clears Simulating,
    // so the next click starts a simulation instead of stopping one.
    ~SimulationGuard() {
        MainWindow& f = app.form1;
        f.harm().SimProgBar.setVisible(false);
        f.SimProgBar1.setVisible(false);
        f.harm().SimulateBtn.setCaption(app.texts.interface(keys::SimulateCaption));
        f.SimulateBtn1.setCaption(app.texts.interface(keys::SimulateCaption));
        f.harm().SimProgBar.setProgress(0);
        f.SimProgBar1.setProgress(0);
        EndScriptReplay(app);
    }
};

void startSimulation(App& app, int setIndex) {
    // This test comes first because the running replay moves the set index, so the index says
    // nothing about whether to stop.
    if (app.flags.Simulating) {
        StopSimulation(app);
        return;
    }
    // A simulation starts from the second key frame on: with key frame 0 selected (or no
    // script) the button does nothing.
    if (setIndex > 0) CreateMP4(app, ReplayTarget::Simulation);
}

} // namespace

void SimulateVideo(App& app) {
    MainWindow& f = app.form1;
    // Built before the first change to the window, so an exception in the set-up below is covered
    // too.
    SimulationGuard guard{app};
    // Copied once, so the loop's length stays fixed although message handlers run between frames.
    const int total = app.video.TotalFrames;
    for (ui::Gauge* bar : {&f.harm().SimProgBar, &f.SimProgBar1}) {
        bar->setMaxValue(total);
        bar->setProgress(0);
        bar->setVisible(true);
    }
    f.GaugeBar.setVisible(false);
    f.harm().SimulateBtn.setCaption(app.texts.interface(keys::StopSimulationCaption));
    f.SimulateBtn1.setCaption(app.texts.interface(keys::StopSimulationCaption));
    // The simulate buttons stay usable: they stop the loop.
    f.harm().SimulateBtn.setEnabled(true);
    f.SimulateBtn1.setEnabled(true);
    app.flags.Simulating = true;
    const ScriptFamily family = ReplayFamily(app);
    for (int i = 0; i < total && app.flags.Simulating; ++i) {
        app.video.FrameIndex = i;
        drawSimulationFrame(app, family);
        // The bars get the zero-based index: with 100 frames they reach 99, and the guard then
        // sets them back to 0.
        f.harm().SimProgBar.setProgress(i);
        f.SimProgBar1.setProgress(i);
        app.service.processMessages();
    }
}

void StopSimulation(App& app) {
    // Called from a button handler, this runs inside the loop's own processMessages, so the loop
    // can end only after this function has returned.
    app.flags.Simulating = false;
    app.service.processMessages();
}

void StartPatSimulation(App& app) {
    startSimulation(app, app.scripts.MeshSetIndex);
}

void StartHarmSimulation(App& app) {
    startSimulation(app, app.scripts.HarmSetIndex);
}

} // namespace tv
