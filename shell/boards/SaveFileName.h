#pragma once
#include <QString>
#include <optional>

namespace tv {

class App;

// The name a save dialog chose, with its extension changed to suffix ("jpg", "geo"). When that
// changes the name and the file exists, the user is asked first; nothing when they decline.
std::optional<QString> ConfirmedSaveName(App& app, const QString& chosen, const QString& suffix);

// Asks before an existing file is replaced; true when it may be written.
bool MayWriteFile(App& app, const QString& path);

} // namespace tv
