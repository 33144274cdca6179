/*
 * Binds the controls of the main window and its harmonics panel to the free functions that create
 * videos, simulate, and edit or open scripts. Each handler captures app by reference and does
 * nothing but forward, so app must outlive the controls.
 */
#include "video/scripts/ScriptWiring.h"

#include "core/App.h"
#include "core/panels/HarmPanel.h"
#include "video/replay/ScriptReplay.h"
#include "video/replay/ScriptSimulation.h"
#include "video/scripts/ScriptEditing.h"

namespace tv {

void WireScriptPanels(App& app) {
    MainWindow& f = app.form1;
    f.CreateVideoBtn.OnClick = [&app](ui::Control&) { CreateMP4(app, ReplayTarget::Video); };
    f.SimulateBtn1.OnClick = [&app](ui::Control&) { StartPatSimulation(app); };
    f.harm().SimulateBtn.OnClick = [&app](ui::Control&) { StartHarmSimulation(app); };
    // The button pair shares one handler, and sender passes on which of the two was clicked. The
    // loop pointer b is not captured.
    for (ui::Button* b : {&f.AddScriptBtn1, &f.harm().AddScriptBtn})
        b->OnClick = [&app](ui::Control& sender) { AddToScript(app, sender); };
    for (ui::Button* b : {&f.SaveScriptBtn1, &f.harm().SaveScriptBtn})
        b->OnClick = [&app](ui::Control& sender) { SaveAsScript(app, sender); };
    for (ui::Button* b : {&f.DelScriptBtn1, &f.harm().DelScriptBtn})
        b->OnClick = [&app](ui::Control& sender) { DeleteScript(app, sender); };
    f.OpenScriptBtn1.OnClick = [&app](ui::Control&) { OpenPatternScript(app); };
    f.harm().OpenScriptBtn.OnClick = [&app](ui::Control&) { OpenPanoScript(app); };
    f.PatList.OnClick = [&app](ui::Control&) { ShowScriptSetting(app); };
    f.PatList.OnKeyDown = [&app](ui::Control&, int key) { PatListKeyDown(app, key); };
    // Both lists get the same handlers, which are not told which list raised the event.
    for (ui::ListView* list : {&f.harm().PantoList, &f.harm().HarmoList}) {
        list->OnClick = [&app](ui::Control&) { ShowHarmoVideoFrame(app); };
        list->OnKeyDown = [&app](ui::Control&, int key) { HarmoListKeyDown(app, key); };
    }
}

} // namespace tv
