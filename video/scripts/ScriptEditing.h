#pragma once

#include <QString>

namespace tv {

class App;
namespace ui {
class Control;
}

// "Add" of either script panel: the current parameters become the key frame after the one last
// added, opened or clicked; later key frames are dropped after a confirmation.
void AddToScript(App& app, const ui::Control& sender);
// "Save" of either panel: the script is copied to a file of the user's choice, which becomes the
// current file; a working copy in the temp folder is removed afterwards.
void SaveAsScript(App& app, const ui::Control& sender);
// The open commands of the mesh-pattern tab and of the pendulum panel's video tab.
void OpenPatternScript(App& app);
void OpenPanoScript(App& app);
// A click in a key-frame list shows that key frame.
void ShowScriptSetting(App& app);
void ShowHarmoVideoFrame(App& app);
// The Delete key in a key-frame list removes the selected key frame after a confirmation.
void PatListKeyDown(App& app, int key);
void HarmoListKeyDown(App& app, int key);
// "Delete" of either panel: the working copy is discarded and the panel has no script.
void DeleteScript(App& app, const ui::Control& sender);

// The script file label: "Script file: <name>" (or "Script file:" without a name).
void SetScriptFileLabel(App& app, bool mesh, const QString& file, bool struck);

} // namespace tv
