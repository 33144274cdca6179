/*
 * Connects the replay's stepper to the program: key frames go from the script file into
 * ScriptTable, and interpolated values go into the controls of the script's kind. ReplayCursorOf
 * lends the stepper the position kept in app.scripts by reference, so cursor, source and sink can
 * be built anew for a frame and still carry on where the last one stopped. The family decides
 * which file name, set index and set count are used.
 */
#include "video/replay/ReplayAdapters.h"

#include "core/App.h"
#include "generators/pendulum/PendulumPanel.h"
#include "video/scripts/ScriptControls.h"
#include "video/scripts/ScriptFiles.h"

namespace tv {

namespace {

std::shared_ptr<const io::IniFile> scriptFileOf(App& app, ScriptFamily family) {
    // A source is built for each frame, so without the kept reading each frame would go through
    // ReadScriptFile again. Family and path must both match, or the replay's reading could be
    // returned for a different script.
    const ReplaySavedState& replay = app.scripts.replay;
    const QString& path = ScriptFileOf(app, family);
    if (replay.active && replay.file && replay.family == int(family) && replay.file->path() == path)
        return replay.file;
    return ReadScriptFile(app, path);
}

} // namespace

ScriptFileSource::ScriptFileSource(App& app, ScriptFamily family)
    : app_(app), kind_(ScriptKindOf(family)), ini_(scriptFileOf(app, family)) {}

int ScriptFileSource::readKeyFrame(int n) {
    return ReadScriptKeyFrame(*ini_, kind_, n, app_.scripts.ScriptTable);
}

ControlSink::ControlSink(App& app, ScriptFamily family)
    : app_(app), family_(family), kind_(ScriptKindOf(family)) {}

void ControlSink::setParameter(int row, int value) {
    if (row < 0 || row >= int(kind_.parameters.size())) return;
    ui::Control* c = ScriptControl(app_, kind_.parameters[std::size_t(row)].control);
    if (!c) return;
    // Busy keeps the mesh sliders from starting a pattern per value, the redraw lock the
    // pendulum controls from redrawing per value.
    ProgramFlags& fl = app_.flags;
    // The earlier values are put back, not false, so a caller that already holds either flag keeps
    // it, also when RestoreStoredValue throws.
    const bool busy = fl.Busy;
    const bool lock = fl.CurveRedrawLock;
    fl.Busy = true;
    fl.CurveRedrawLock = true;
    try {
        RestoreStoredValue(*c, value);
    } catch (...) {
        fl.Busy = busy;
        fl.CurveRedrawLock = lock;
        throw;
    }
    fl.Busy = busy;
    fl.CurveRedrawLock = lock;
}

void ControlSink::done() {
    UpdateParameterLabels(app_, family_);
}

const QString& ScriptFileOf(App& app, ScriptFamily family) {
    return family == ScriptFamily::Mesh ? app.shell.MeshScriptFileName : app.shell.HarmScriptFileName;
}

ReplayCursor ReplayCursorOf(App& app, ScriptFamily family) {
    ScriptState& s = app.scripts;
    const bool mesh = family == ScriptFamily::Mesh;
    // Count, parameter rows and frame rate are copies taken now, so the set count must be stored
    // in app.scripts before the cursor is built.
    return ReplayCursor{s.ScriptTable,
                        mesh ? s.MeshSetIndex : s.HarmSetIndex,
                        mesh ? s.MeshSetCount : s.HarmSetCount,
                        s.SetFrame,
                        s.SetFrames,
                        int(ScriptKindOf(family).parameters.size()),
                        CurrentFrameRate(app)};
}

void UpdateParameterLabels(App& app, ScriptFamily family) {
    if (family == ScriptFamily::Mesh) {
        if (app.hooks.updateTrackBarLabels) app.hooks.updateTrackBarLabels();
        return;
    }
    // The pendulum controls were set under the redraw lock, so their own handlers showed nothing.
    UpdatePendulumLabels(app);
}

} // namespace tv
