#pragma once
#include <QString>
#include <memory>

namespace tv {
class App;
namespace io {
class IniFile;
}

// The settings file as read. Its readers (the start-up steps one after the other, the close)
// share one reading while the file stays that version, so a large file is parsed once; a writer
// saves a copy, and the next reader reads the new version.
std::shared_ptr<const io::IniFile> ReadSettingsFile(App& app);

// Finds the program's folders, creating nothing (the splash reads the settings file and the
// language folder before the main window exists).
void LocateFolders(App& app);
// Finds the program's folders (creating the settings folder tree and the private temp folder on
// the first start) and reads the settings file's own keys into the controls.
void InitializeFolders(App& app);
void ReadSettings(App& app);
// A settings file that exists but could not be read: moved aside as "Tiravox.ini.bad" (or, when
// that fails, left alone and never overwritten) and the person told once.
void KeepUnreadableSettings(App& app, const QString& reason);
// Writes the settings file's own keys, once start-up has finished; false with the reason when it
// could not be written (the reason also goes to the log memo). The old file then stays whole.
bool SaveSettings(App& app, QString* error = nullptr);

} // namespace tv
