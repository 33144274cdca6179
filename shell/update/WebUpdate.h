#pragma once

namespace tv {

class App;

// The update check and its information window: the menu check shows the window at once, the
// start-up check only when a newer version is found. A check while one runs is ignored.
void ShowWebUpdate(App& app, bool fromMenu);
// "Download": asks whether to install, then saves the file (never runs it).
void DownloadUpdate(App& app);
// Stops a running check or download (shut-down).
void CancelWebUpdate(App& app);
// Makes the client and connects the menu entry, the window's buttons and the start-up hook.
void WireWebUpdate(App& app);

} // namespace tv
