#pragma once
#include <QUrl>

namespace tv {

class App;

// Opens a file, folder or page with the desktop's handler for it; when there is none (no player
// or viewer installed) or it fails, the person is told which one could not be opened. Returns
// whether it opened.
bool OpenOrTell(App& app, const QUrl& url);

} // namespace tv
