/*
 * Carries out the user's commands on key-frame scripts: add, save, open, show and delete. Mesh
 * scripts have their own file name, current index, count and label, while the two harmonics
 * families share a second set and are told apart by HarmScriptKind. An index below 0 means that no
 * script is in use, and the commands test it before they rely on the count or the file name. File
 * contents are handled by the functions of ScriptFiles, and LoadScriptList then brings list and
 * count up to date. The commands return at once while a replay or an encoding runs.
 */
#include "video/scripts/ScriptEditing.h"

#include "core/App.h"
#include "core/Format.h"
#include "core/ListIndexMaps.h"
#include "core/PatternKinds.h"
#include "core/TextKeys.h"
#include "core/panels/HarmPanel.h"
#include "generators/pendulum/CurveRedrawLock.h"
#include "generators/pendulum/PendulumPanel.h"
#include "platform/io/FileHelpers.h"
#include "platform/io/IniFile.h"
#include "video/replay/ReplayAdapters.h"
#include "video/scripts/ScriptFiles.h"
#include "video/scripts/ScriptLists.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace tv {

namespace {

const QString kScriptFilter = QStringLiteral("Tiravox script files (*.spt)");
const QString kCr = QStringLiteral("\r");

// EncodingScript is also set by showKeyFrame, so a command set off by a control's change handler
// while a key frame is being shown is refused as well.
bool replayRunning(const App& app) {
    return app.scripts.replay.active || app.flags.Simulating || app.flags.EncodingScript;
}

QString workingCopy(const App& app, ScriptFamily family) {
    return app.folders.tempFile(QString::fromLatin1(ScriptKindOf(family).workingCopy));
}

// Harmo and Panto get the same index here, as they do for the count and the file below; a change
// made for one is seen by the other.
int& setIndexOf(App& app, ScriptFamily family) {
    return family == ScriptFamily::Mesh ? app.scripts.MeshSetIndex : app.scripts.HarmSetIndex;
}
int setCountOf(const App& app, ScriptFamily family) {
    return family == ScriptFamily::Mesh ? app.scripts.MeshSetCount : app.scripts.HarmSetCount;
}
QString& fileOf(App& app, ScriptFamily family) {
    return family == ScriptFamily::Mesh ? app.shell.MeshScriptFileName : app.shell.HarmScriptFileName;
}

// The harmonics family of the script in use (15 or 16), false when there is none.
bool harmonicsFamily(const App& app, ScriptFamily& family) {
    // On false, family is not assigned, so a caller must not use it then.
    if (app.scripts.HarmScriptKind == KindIndex(Kind::Harmonograph))
        family = ScriptFamily::Harmo;
    else if (app.scripts.HarmScriptKind == KindIndex(Kind::Pantograph))
        family = ScriptFamily::Panto;
    else
        return false;
    return true;
}

// Writes key frame index + 1 of the family's script and lists it.
void addKeyFrame(App& app, ScriptFamily family) {
    // A reference, so the assignment near the end moves the current key frame. With no script the
    // index is -1 and n becomes 0, which makes WriteScriptKeyFrame start a new file.
    int& index = setIndexOf(app, family);
    const int n = index + 1;
    // Asks only when something would be lost. With 5 key frames and index 2, n is 3 and key frames
    // 3 and 4 would go; with index 4, n is 5 and the new one is simply appended. The test of index
    // comes first because the count may be left over from a discarded script.
    if (index >= 0 && n < setCountOf(app, family) &&
        !app.dialogs.confirm(QStringLiteral("The key frames after the selected one will be removed.") + kCr +
                             QStringLiteral("Do you want to add the new key frame here?")))
        return;
    if (fileOf(app, family).isEmpty()) { // a run without a temp folder has no working copy
        app.dialogs.error(QStringLiteral("The key frame cannot be written: Tiravox has no folder for "
                                         "temporary files in this run."));
        return;
    }
    QString why;
    if (!WriteScriptKeyFrame(app, family, fileOf(app, family), n, &why)) {
        app.dialogs.error(QStringLiteral("The key frame could not be written to \"%1\" (%2).")
                              .arg(fileOf(app, family), why));
        return;
    }
    // Moved only after a successful write, so a failed attempt can be repeated at the same place.
    index = n;
    // The list is reloaded for every added key frame, but the video button needs n >= 1: a single
    // key frame has no transition and so no frames to replay.
    if (LoadScriptList(app, family) && n >= 1) app.form1.CreateVideoBtn.setEnabled(true);
    app.dialogs.information(app.texts.variable(n == 0 ? keys::ScriptSavedInNewFile : keys::ScriptDataAdded));
}

// Puts key frame `row` of the family's script into the controls and draws it.
void showKeyFrame(App& app, ScriptFamily family, int row) {
    // The key frame goes from the file into column row of ScriptTable, from there through the sink
    // into the controls, and is then drawn in the way that suits the family.
    ScriptState& s = app.scripts;
    ProgramFlags& fl = app.flags;
    MainWindow& f = app.form1;
    const ScriptKind& kind = ScriptKindOf(family);
    // Its destructor runs on every way out, exceptions included, so the flag cannot stay set and
    // block the commands. The check box goes back first, while EncodingScript is still true for
    // its change handler. Clearing the flag outright is right because the callers have checked
    // that it was not set.
    struct Guard {
        App& app;
        bool wireFrame;
        bool mesh;
        ~Guard() {
            if (mesh) app.form1.CBMeshOnly.setChecked(wireFrame);
            app.flags.EncodingScript = false;
        }
    } guard{app, f.CBMeshOnly.checked(), family == ScriptFamily::Mesh};
    // Set before any control changes, so that change handlers run with the flag on.
    fl.EncodingScript = true;
    // The next Add continues from the row shown: after a click on row 1, the new key frame becomes
    // number 2.
    setIndexOf(app, family) = row;
    // The table needs column row before the source reads into it, as ReadScriptKeyFrame skips a
    // column outside the table.
    s.ScriptTable.resize(kind.tableRows, setCountOf(app, family));
    ScriptFileSource source(app, family);
    source.readKeyFrame(row);
    ControlSink sink(app, family);
    // Row r of the table belongs to kind.parameters[r], the order in which ReadScriptKeyFrame
    // fills it.
    for (int r = 0; r < int(kind.parameters.size()); ++r)
        sink.setParameter(r, s.ScriptTable.at(r, row));
    sink.done();
    if (family == ScriptFamily::Mesh) {
        // Checked for this drawing only; the guard puts the user's setting back on return.
        f.CBMeshOnly.setChecked(true);
        if (app.hooks.createMosaic) app.hooks.createMosaic(nullptr);
    } else if (f.harm().CBRedrawHQ.checked()) {
        if (app.hooks.createMosaic) app.hooks.createMosaic(nullptr);
    } else {
        if (family == ScriptFamily::Harmo) {
            // Lives only to the end of this block, so it is gone before updatePendulumGraph draws
            // the curve with the synchronised pendulums.
            const CurveRedrawLock lock(app.flags);
            f.Viewer.setCursor(ui::Cursor::Default);
            if (f.harm().Sync1.checked()) SyncPenPendulums(app);
            if (f.harm().Sync2.checked()) SyncPaperPendulums(app);
        }
        if (app.creation.generators.updatePendulumGraph) app.creation.generators.updatePendulumGraph();
    }
}

void deleteKeyFrame(App& app, ScriptFamily family, int key) {
    if (key != ui::Key::Delete || replayRunning(app)) return;
    ui::ListView& list = ScriptListOf(app, family);
    const int row = list.itemIndex();
    // The row must exist in the script as well as in the list; an index below 0 rules out a count
    // left over from a discarded script.
    if (setIndexOf(app, family) < 0 || row < 0 || row >= setCountOf(app, family)) return;
    if (!app.dialogs.confirm(app.texts.variable(keys::SureToDeleteKeyPoint))) return;
    // A reference, because DeleteScriptSet may make it name a copy in the temp folder. Later
    // commands then work on that copy, and the error text below names it too.
    QString& file = fileOf(app, family);
    QString why;
    if (!DeleteScriptSet(app, file, row, &why)) {
        app.dialogs.error(
            QStringLiteral("The key frame could not be deleted from \"%1\" (%2).").arg(file, why));
        return;
    }
    // The row goes at once; LoadScriptList then rereads the shortened script and renews the count
    // used below.
    list.deleteItem(row);
    LoadScriptList(app, family);
    const bool mesh = family == ScriptFamily::Mesh;
    (mesh ? app.scripts.MeshLabelStruck : app.scripts.HarmLabelStruck) = true;
    (mesh ? app.form1.Label99 : app.form1.harm().Label79).setStrikeOut(true);
    // Keeps the index inside the shortened script: with 4 key frames and index 3, a deletion
    // leaves a count of 3 and index 2, while index 1 stays 1. A count of 0 gives -1, the state
    // without a script.
    int& index = setIndexOf(app, family);
    index = std::min(index, setCountOf(app, family) - 1);
}

// The file chosen in the open dialog, or nothing.
std::optional<QString> chooseScriptToOpen(App& app) {
    ui::FileDialogRequest request;
    request.title = QStringLiteral("Open script");
    request.filter = kScriptFilter;
    request.folder = app.folders.ScriptDir;
    return app.dialogs.openFile(request);
}

// Takes the caption as it was shown instead of building it from a file name: after a deletion the
// file in use can be a temp copy while the struck label still shows the earlier text.
void restoreScriptFileLabel(App& app, bool mesh, const QString& caption, bool struck) {
    ui::Label& label = mesh ? app.form1.Label99 : app.form1.harm().Label79;
    label.setCaption(caption);
    label.setStrikeOut(struck);
    (mesh ? app.scripts.MeshLabelStruck : app.scripts.HarmLabelStruck) = struck;
}

// A script without key frames cannot be opened.
bool hasKeyFrames(App& app, const QString& file) {
    // Goes by the Sets entry and not by the sections present; a missing or unreadable Sets counts
    // as 0 and is refused.
    if (ReadScriptSets(*ReadScriptFile(app, file)) >= 1) return true;
    app.dialogs.warning(app.texts.variable(keys::TooFewDatasets) + kCr +
                        app.texts.variable(keys::ScriptCannotBeOpened));
    return false;
}

// Says so when the file is no key-frame script at all.
bool isKeyFrameScript(App& app, const QString& file) {
    const QString why = WhyNotAKeyFrameScript(app, file);
    if (why.isEmpty()) return true;
    app.dialogs.warning(QStringLiteral("\"%1\" is not a key-frame script (%2).").arg(QFileInfo(file).fileName(), why));
    return false;
}

} // namespace

// The struck state is kept in app.scripts besides the label, so that an open command can note it
// and put it back when the new script is refused.
void SetScriptFileLabel(App& app, bool mesh, const QString& file, bool struck) {
    ui::Label& label = mesh ? app.form1.Label99 : app.form1.harm().Label79;
    const QString title = app.texts.interface(keys::ScriptFile);
    label.setCaption(file.isEmpty() ? Format(QStringLiteral("%s:"), {title})
                                    : Format(QStringLiteral("%s: %s"), {title, QFileInfo(file).fileName()}));
    label.setStrikeOut(struck);
    (mesh ? app.scripts.MeshLabelStruck : app.scripts.HarmLabelStruck) = struck;
}

void AddToScript(App& app, const ui::Control& sender) {
    if (replayRunning(app)) return;
    MainWindow& f = app.form1;
    const int kind = app.shell.PatternKind;
    // The address of the sender tells which panel's button was pressed; a control that is neither
    // button does nothing.
    if (&sender == &f.AddScriptBtn1) {
        if (!IsScriptableKind(kind)) {
            app.dialogs.information(app.texts.variable(keys::NoScriptForThisKind));
            return;
        }
        // Only a new script starts in the working copy. With a script in use, the key frame is
        // written to the file already named, which may be one the user opened or saved.
        if (app.scripts.MeshSetIndex < 0) app.shell.MeshScriptFileName = workingCopy(app, ScriptFamily::Mesh);
        addKeyFrame(app, ScriptFamily::Mesh);
        return;
    }
    if (&sender != &f.harm().AddScriptBtn) return;
    ScriptFamily family;
    if (!ScriptFamilyOfKind(kind, family) || family == ScriptFamily::Mesh) {
        app.dialogs.information(app.texts.variable(keys::NoScriptForThisKind));
        return;
    }
    // Fixes the kind along with the file, so the check below passes for the first key frame and
    // holds the later ones to the same kind.
    if (app.scripts.HarmSetIndex < 0) {
        app.shell.HarmScriptFileName = workingCopy(app, family);
        app.scripts.HarmScriptKind = kind;
    }
    // Both harmonics families share one file and index, and Type is written with key frame 0 only;
    // another kind's parameters would end up under the wrong Type.
    if (kind != app.scripts.HarmScriptKind) {
        app.dialogs.warning(app.texts.variable(keys::CannotMixScripts) + kCr +
                            app.texts.variable(keys::SetpointNotAdded));
        return;
    }
    addKeyFrame(app, family);
}

void SaveAsScript(App& app, const ui::Control& sender) {
    if (replayRunning(app)) return;
    const bool mesh = &sender == &app.form1.SaveScriptBtn1;
    // A reference to the program's own file name, so the assignment after the copy switches the
    // panel to the saved file. The file is copied as it stands; changes to the controls since the
    // last Add are not in it.
    QString& file = mesh ? app.shell.MeshScriptFileName : app.shell.HarmScriptFileName;
    const int index = mesh ? app.scripts.MeshSetIndex : app.scripts.HarmSetIndex;
    if (index < 0 || file.isEmpty() || !QFileInfo::exists(file)) {
        app.dialogs.warning(QStringLiteral("There is no script to save."));
        return;
    }
    ui::FileDialogRequest request;
    request.title = app.texts.interface(keys::SaveScriptFileTitle);
    request.filter = kScriptFilter;
    request.folder = app.folders.ScriptDir;
    // No name is proposed: the working copy's "~" name would only invite saving under it.
    request.defaultExt = QStringLiteral("spt");
    const std::optional<QString> chosen = app.dialogs.saveFile(request);
    if (!chosen || chosen->isEmpty()) return;
    // Applied after the dialog, so the checks and the copy below use the final name whatever
    // extension was typed.
    const QString target = io::FileHelpers::changeFileExt(*chosen, QStringLiteral(".spt"));
    // A real copy of the name, needed because file is overwritten before the old file is removed.
    const QString old = file;
    // Canonical paths see through links and relative parts. A target that does not exist yet
    // yields an empty path, which cannot equal that of the old file, whose existence was checked
    // above.
    const bool samePath = QFileInfo(old).canonicalFilePath() == QFileInfo(target).canonicalFilePath();
    QString why;
    if (!samePath && !io::FileHelpers::copyFile(old, target, true, &why)) {
        app.dialogs.error(
            QStringLiteral("The script could not be saved as \"%1\" (%2). The file was left as it was.")
                .arg(target, why));
        return;
    }
    file = target;
    SetScriptFileLabel(app, mesh, target, false);
    app.dialogs.information(app.texts.variable(keys::ScriptSavedAs) + QStringLiteral(" \"") + target +
                            QStringLiteral("\"."));
    // Done last, when the copy is known to exist. A script opened from another folder is kept, and
    // samePath prevents deleting the very file that was just saved.
    if (!samePath && IsInTempFolder(app, old)) io::FileHelpers::deleteFile(old);
}

void OpenPatternScript(App& app) {
    if (replayRunning(app)) return;
    const std::optional<QString> file = chooseScriptToOpen(app);
    // The tests up to hasKeyFrames only read the chosen file, so a refusal leaves the script in
    // use untouched.
    if (!file || file->isEmpty() || !isKeyFrameScript(app, *file)) return;
    int type = 0;
    // A file without a Type reads as -1, falls below 0 and is refused here.
    if (!ScriptTypeInRange(app, *file, 0, 9, type)) {
        app.dialogs.information(app.texts.variable(keys::OnlyMeshScriptsHere) + kCr +
                                app.texts.variable(keys::UseHarmonicsTab));
        return;
    }
    if (!hasKeyFrames(app, *file)) return;
    // A script whose list is refused is not opened: the current one stays, with its label.
    const QString previous = app.shell.MeshScriptFileName;
    const QString label = app.form1.Label99.caption();
    const bool struck = app.scripts.MeshLabelStruck;
    // Must precede LoadScriptList, which is given no file name and takes the script from app.
    app.shell.MeshScriptFileName = *file;
    SetScriptFileLabel(app, true, *file, false);
    if (!LoadScriptList(app, ScriptFamily::Mesh, KindOnList::Apply)) {
        app.shell.MeshScriptFileName = previous;
        restoreScriptFileLabel(app, true, label, struck);
        return;
    }
    app.form1.CreateVideoBtn.setEnabled(true);
    // The last key frame becomes current: with 4 key frames the index is 3 and the next Add
    // appends number 4 without a question.
    app.scripts.MeshSetIndex = app.scripts.MeshSetCount - 1;
}

void OpenPanoScript(App& app) {
    if (replayRunning(app)) return;
    const std::optional<QString> file = chooseScriptToOpen(app);
    if (!file || file->isEmpty() || !isKeyFrameScript(app, *file)) return;
    int type = 0;
    if (!ScriptTypeInRange(app, *file, KindIndex(Kind::Harmonograph), KindIndex(Kind::Pantograph), type)) {
        app.dialogs.information(app.texts.variable(keys::OnlyHarmonicsScriptsHere) + kCr +
                                app.texts.variable(keys::UsePatternTab));
        return;
    }
    if (!hasKeyFrames(app, *file)) return;
    // The range check above has left only two possible types, so whatever is not Harmonograph is
    // Pantograph.
    const ScriptFamily family =
        type == KindIndex(Kind::Harmonograph) ? ScriptFamily::Harmo : ScriptFamily::Panto;
    const QString previous = app.shell.HarmScriptFileName;
    const QString label = app.form1.harm().Label79.caption();
    const bool struck = app.scripts.HarmLabelStruck;
    app.shell.HarmScriptFileName = *file;
    SetScriptFileLabel(app, false, *file, false);
    if (!LoadScriptList(app, family)) {
        app.shell.HarmScriptFileName = previous;
        restoreScriptFileLabel(app, false, label, struck);
        return;
    }
    app.form1.CreateVideoBtn.setEnabled(true);
    // Set only once the list has loaded, so a refused script leaves the kind matching the one that
    // stays.
    app.scripts.HarmScriptKind = type;
    const int kind = app.shell.PatternKind;
    // Switches only between the two harmonics tabs, when the one in use does not fit the script;
    // with any other pattern kind the tab stays.
    if (app.hooks.changeTab) {
        if (family == ScriptFamily::Harmo && kind == KindIndex(Kind::Pantograph))
            app.hooks.changeTab(app.form1.HarmBtn);
        else if (family == ScriptFamily::Panto && kind == KindIndex(Kind::Harmonograph))
            app.hooks.changeTab(app.form1.PantoBtn);
    }
    app.scripts.HarmSetIndex = app.scripts.HarmSetCount - 1;
}

void ShowScriptSetting(App& app) {
    if (replayRunning(app) || app.scripts.MeshSetIndex < 0) return;
    const int row = app.form1.PatList.itemIndex();
    // No selection gives row -1; a row beyond the count has no key frame to read.
    if (row < 0 || row >= app.scripts.MeshSetCount) return;
    showKeyFrame(app, ScriptFamily::Mesh, row);
}

void ShowHarmoVideoFrame(App& app) {
    ScriptFamily family;
    if (replayRunning(app) || app.scripts.HarmSetIndex < 0 || !harmonicsFamily(app, family)) return;
    // The list follows the kind of the script in use, not the tab shown.
    const int row = ScriptListOf(app, family).itemIndex();
    if (row < 0 || row >= app.scripts.HarmSetCount) return;
    showKeyFrame(app, family, row);
}

void PatListKeyDown(App& app, int key) {
    deleteKeyFrame(app, ScriptFamily::Mesh, key);
}

void HarmoListKeyDown(App& app, int key) {
    ScriptFamily family;
    // Without a harmonics script kind there is no list to act on, and the key is ignored.
    if (harmonicsFamily(app, family)) deleteKeyFrame(app, family, key);
}

void DeleteScript(App& app, const ui::Control& sender) {
    if (replayRunning(app)) return;
    MainWindow& f = app.form1;
    const bool mesh = &sender == &f.DelScriptBtn1;
    if (!mesh && &sender != &f.harm().DelScriptBtn) return;
    if (!app.dialogs.confirm(app.texts.variable(keys::SureToDeleteScript))) return;
    if (mesh) {
        // Removes the working copy and no other file; a script the user opened or saved stays on
        // disk.
        io::FileHelpers::deleteFile(workingCopy(app, ScriptFamily::Mesh));
        SetScriptFileLabel(app, true, {}, false);
        f.PatList.setItems({});
        // This alone marks the script as gone. File name and count keep their old values, which is
        // harmless because the commands look at the index first and the next Add sets the file
        // name anew.
        app.scripts.MeshSetIndex = -1;
    } else {
        io::FileHelpers::deleteFile(workingCopy(app, ScriptFamily::Harmo));
        // Both lists are emptied because they share the index that is reset below.
        f.harm().HarmoList.setItems({});
        f.harm().PantoList.setItems({});
        SetScriptFileLabel(app, false, {}, false);
        app.scripts.HarmSetIndex = -1;
    }
}

} // namespace tv
