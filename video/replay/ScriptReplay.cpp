/*
 * Prepares a script for replay and draws its video frames one by one. CreateMP4 checks the script,
 * records the state it will change, sets up controls, table and counters, then hands over to the
 * simulation or the encoder hook; the encoder path gets its frames from StepScriptFrame. The state
 * lives in app.scripts, app.video and app.flags, so the frame functions need a finished set-up.
 * EndScriptReplay is the common way back, for failed set-ups as well as finished runs.
 */
#include "video/replay/ScriptReplay.h"

#include "core/App.h"
#include "core/ListIndexMaps.h"
#include "core/Numbers.h"
#include "core/PatternKinds.h"
#include "core/TextKeys.h"
#include "core/panels/HarmPanel.h"
#include "generators/pendulum/PendulumDrawing.h"
#include "platform/io/IniFile.h"
#include "video/VideoFrames.h"
#include "video/replay/ReplayAdapters.h"
#include "video/replay/ScriptSimulation.h"
#include "video/scripts/ScriptFiles.h"

#include <QFileInfo>
#include <memory>

namespace tv {

namespace {

// The order of this list matters: LockScriptCommands stores the enabled states by position and
// gives them back by position. The optional button comes last, so it does not shift the others.
std::vector<ui::Control*> lockedControls(App& app, bool includingCreateVideo) {
    MainWindow& f = app.form1;
    std::vector<ui::Control*> list{&f.PatternsBtn,
                                   &f.PatternBox,
                                   &f.PantoBtn,
                                   &f.HarmBtn,
                                   &f.AddScriptBtn1,
                                   &f.SaveScriptBtn1,
                                   &f.OpenScriptBtn1,
                                   &f.DelScriptBtn1,
                                   &f.PatList,
                                   &f.harm().AddScriptBtn,
                                   &f.harm().SaveScriptBtn,
                                   &f.harm().OpenScriptBtn,
                                   &f.harm().DelScriptBtn,
                                   &f.harm().PantoList,
                                   &f.harm().HarmoList};
    if (includingCreateVideo) list.push_back(&f.CreateVideoBtn);
    return list;
}

void warnWrongType(App& app, ScriptFamily family) {
    const LanguageTables& t = app.texts;
    const QString cr = QStringLiteral("\r");
    switch (family) {
    case ScriptFamily::Mesh:
        app.dialogs.warning(t.variable(keys::NotMeshScript) + cr + t.variable(keys::CheckScriptFile));
        break;
    case ScriptFamily::Panto:
        app.dialogs.warning(t.variable(keys::NotPantographScript) + cr + t.variable(keys::CheckHarmonicsScript));
        break;
    case ScriptFamily::Harmo:
        app.dialogs.warning(t.variable(keys::NotHarmonographScript) + cr +
                            t.variable(keys::CheckHarmonicsScript));
        break;
    }
}

// The script's type and number of key frames, checked before anything is changed; the file as
// read, for the replay.
bool checkScript(App& app, ScriptFamily family, int& type, int& count,
                 std::shared_ptr<const io::IniFile>& read) {
    const QString& file = ScriptFileOf(app, family);
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        app.dialogs.warning(app.texts.variable(keys::TooFewDatasets));
        return false;
    }
    const ScriptKind& kind = ScriptKindOf(family);
    read = ReadScriptFile(app, file);
    const io::IniFile& ini = *read;
    // A script without a Type entry gets the kind's default, which must then pass acceptsType like
    // a stored one.
    type = ReadScriptNumber(ini, QString::fromLatin1(kSettingsSection), "Type", kind.typeDefault);
    if (!kind.acceptsType(type)) {
        warnWrongType(app, family);
        return false;
    }
    count = ReadScriptSets(ini);
    // A transition runs between two neighbouring key frames, so one alone gives nothing to
    // interpolate.
    if (count < 2) {
        app.dialogs.warning(app.texts.variable(keys::TooFewDatasets));
        return false;
    }
    return true;
}

void takeFrameSize(App& app, VideoSize size) {
    app.video.VideoWidth = size.width;
    app.video.VideoHeight = size.height;
}

void drawVideoFrame(App& app, ScriptFamily family) {
    // The controls get this frame's values first, then the picture is drawn from them, and only
    // then does the cursor move on, possibly reading the next key frame and a new transition
    // length.
    ReplayCursor cursor = ReplayCursorOf(app, family);
    ScriptFileSource source(app, family);
    ControlSink sink(app, family);
    if (family == ScriptFamily::Mesh) {
        InterpolateFrame(cursor, sink);
        if (app.hooks.createMosaic) app.hooks.createMosaic(nullptr);
    } else {
        // Drawn at the multiplier CreateMP4 chose, which holds for the whole video.
        app.flags.RenderingOutput = true;
        InterpolateFrame(cursor, sink);
        if (family == ScriptFamily::Harmo)
            DrawHarmonograph(app);
        else
            DrawPantograph(app);
        app.flags.RenderingOutput = false;
    }
    AdvanceFrame(cursor, source);
}

} // namespace

ScriptFamily ReplayFamily(const App& app) {
    return ScriptFamily(app.scripts.replay.family);
}

void LockScriptCommands(App& app, bool locked, bool includingCreateVideo) {
    ReplaySavedState& saved = app.scripts.replay;
    if (locked) {
        // A second lock must not record again: the controls are already disabled, and that would
        // be saved as their earlier state.
        if (saved.locked) return;
        saved.lockedEnabled.clear();
        saved.lockedCreateVideo = includingCreateVideo;
        for (ui::Control* c : lockedControls(app, includingCreateVideo)) {
            saved.lockedEnabled.push_back(c->enabled());
            c->setEnabled(false);
        }
        saved.locked = true;
    } else {
        if (!saved.locked) return;
        // The stored choice is used here, not the argument, so that the list has the same length
        // as when it was locked.
        const auto list = lockedControls(app, saved.lockedCreateVideo);
        for (std::size_t i = 0; i < list.size() && i < saved.lockedEnabled.size(); ++i)
            list[i]->setEnabled(saved.lockedEnabled[i]);
        saved.locked = false;
    }
}

void EndScriptReplay(App& app) {
    ReplaySavedState& saved = app.scripts.replay;
    ProgramFlags& fl = app.flags;
    // The flags, the kept file and the multiplier are reset even when no replay is active. The
    // check boxes are written back only while active is set, so a second call cannot overwrite
    // what the user has chosen since.
    fl.EncodingScript = false;
    fl.Simulating = false;
    fl.RenderingOutput = false;
    saved.file.reset();
    app.pendulum.EnlargeMultiplier = 1;
    if (saved.active) {
        saved.active = false;
        app.form1.CBAutomatic.setChecked(saved.autoUpdate);
        app.form1.CBMeshOnly.setChecked(saved.wireFrame);
    }
    LockScriptCommands(app, false, false);
}

void CreateMP4(App& app, ReplayTarget target) {
    MainWindow& f = app.form1;
    ProgramFlags& fl = app.flags;
    ScriptState& s = app.scripts;
    // A simulation processes messages while it runs, so a command can arrive here in the middle of
    // a replay. A second set-up would overwrite the saved check boxes and the shared cursor.
    if (fl.Simulating || fl.EncodingScript || s.replay.active) return;

    ScriptFamily family;
    if (!ScriptFamilyOfKind(app.shell.PatternKind, family)) {
        app.dialogs.warning(app.texts.variable(keys::NotForVideo));
        return;
    }
    int type = 0;
    int count = 0;
    std::shared_ptr<const io::IniFile> file;
    if (!checkScript(app, family, type, count, file)) return;
    const ScriptKind& kind = ScriptKindOf(family);

    // A first size from the list entry alone. Mesh kinds take it again below, once the script's
    // kind is selected and once more if a blank picture is made; pendulum kinds keep this one.
    takeFrameSize(app, VideoSizes[std::size_t(VideoSizeOfIndex(f.VideoSizeBox.itemIndex()))]);

    // Both check boxes are recorded before the set-up changes them. With active set, sources built
    // from here on use this reading of the file, and a failure has to go through EndScriptReplay.
    s.replay.active = true;
    s.replay.family = int(family);
    s.replay.file = file;
    s.replay.autoUpdate = f.CBAutomatic.checked();
    s.replay.wireFrame = f.CBMeshOnly.checked();
    LockScriptCommands(app, true, target == ReplayTarget::Simulation);
    try {
        const io::IniFile& ini = *file;
        const bool mesh = family == ScriptFamily::Mesh;
        if (mesh) {
            // The script's kind is applied before EncodingScript is set, which would stop it.
            s.MeshSetCount = count;
            // The kind is selected again also when the list already shows it but a different kind
            // was last applied.
            if (f.PatternBox.itemIndex() != type || app.creation.AppliedKind != type) {
                f.PatternBox.setItemIndex(type);
                if (app.hooks.selectType) app.hooks.selectType(&f.PatternBox);
            }
            app.shell.PatternKind = PatternKindOfIndex(type);
            takeFrameSize(app, CurrentVideoFrameSize(app));
        } else {
            s.HarmSetCount = count;
        }
        // One column per key frame. This comes before BeginReplay, which reads key frames 0 and 1
        // into the table.
        s.ScriptTable.resize(kind.tableRows, count);

        fl.EncodingScript = true;
        // Taken before BeginReplay, which moves this same index to 1 through the cursor's
        // reference.
        const int selected = mesh ? s.MeshSetIndex : s.HarmSetIndex;
        {
            const bool lock = fl.CurveRedrawLock;
            fl.CurveRedrawLock = true;
            ApplyScriptOptions(app, kind, ini, selected);
            fl.CurveRedrawLock = lock;
        }
        if (mesh) {
            f.CBAutomatic.setChecked(true);
            if (!fl.PictureLoaded) {
                QString why;
                if (!CreateBlankVideoSource(app, &why)) throw std::runtime_error(why.toStdString());
                if (app.hooks.loadPicture) app.hooks.loadPicture();
                // "Same as source" is now the blank frame with its rim.
                takeFrameSize(app, CurrentVideoFrameSize(app));
            }
            // The trial run decides between wire frame and full drawing for this replay; the
            // user's own setting comes back in EndScriptReplay.
            f.CBMeshOnly.setChecked(f.TrialRun.checked());
        }
        ReplayCursor cursor = ReplayCursorOf(app, family);
        ScriptFileSource source(app, family);
        ControlSink sink(app, family);
        // Needs the table size and the set count from above. It leaves the cursor inside the first
        // transition with key frame 0 already used, so the first drawn frame is the step after it.
        BeginReplay(cursor, source, sink);
        // The pendulum frames are drawn enlarged, two steps more with anti-aliasing so that
        // the scaled-down frame is smooth.
        app.pendulum.EnlargeMultiplier =
            Round(f.harm().Enlargement.value()) + (f.harm().CBAlias.checked() ? 2 : 0);

        // The frame rate may have changed since the list was read.
        app.video.TotalFrames = TotalFramesOf(ini, count, CurrentFrameRate(app));
        f.GaugeBar.setMaxValue(app.video.TotalFrames);
        f.GaugeBar.setVisible(true);
        fl.RecordingAnimation = false;
        fl.EncodingScript = false;
        app.video.FrameIndex = 0;
    } catch (...) {
        // Undoes a half-finished set-up before the caller sees the exception; otherwise active
        // would stay set and the test at the top would refuse each later replay.
        f.GaugeBar.setVisible(false);
        EndScriptReplay(app);
        throw;
    }

    // SimulateVideo ends the replay itself through its guard. On the encoder path the replay stays
    // active after the hook is called, because StepScriptFrame needs its family and file; without
    // a hook it is ended here.
    if (target == ReplayTarget::Simulation) {
        SimulateVideo(app);
    } else if (app.hooks.initiateX264) {
        app.hooks.initiateX264();
    } else {
        f.GaugeBar.setVisible(false);
        EndScriptReplay(app);
        app.dialogs.error(QStringLiteral("The video encoder is missing: no video can be made."));
    }
}

bool StepScriptFrame(App& app) {
    // The index moves before the test, so index 0 is never drawn here. With TotalFrames 100, calls
    // 1 to 99 draw a frame and call 100 returns false.
    ++app.video.FrameIndex;
    if (app.video.FrameIndex >= app.video.TotalFrames) return false;
    drawVideoFrame(app, ReplayFamily(app));
    return true;
}

} // namespace tv
