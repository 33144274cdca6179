#pragma once

namespace tv {

class App;

// Connects the script panels' commands, the key-frame lists and "Create Video" to their
// handlers.
void WireScriptPanels(App& app);

} // namespace tv
