#pragma once

namespace tv {
class App;

// Finds the program's folders (creating the settings folder tree and the private temp folder on
// the first start) and reads the settings file's own keys into the controls.
void InitializeFolders(App& app);
void ReadSettings(App& app);
// Writes the settings file's own keys, once start-up has finished; false when it could not be
// written (the reason goes to the log memo).
bool SaveSettings(App& app);

} // namespace tv
