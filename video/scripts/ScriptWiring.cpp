#include "video/scripts/ScriptWiring.h"

#include "core/App.h"
#include "video/replay/ScriptReplay.h"
#include "video/replay/ScriptSimulation.h"

namespace tv {

void WireScriptPanels(App& app) {
    MainWindow& f = app.form1;
    f.CreateVideoBtn.OnClick = [&app](ui::Control&) { CreateMP4(app, ReplayTarget::Video); };
    f.SimulateBtn1.OnClick = [&app](ui::Control&) { StartPatSimulation(app); };
    f.SimulateBtn.OnClick = [&app](ui::Control&) { StartHarmSimulation(app); };
}

} // namespace tv
