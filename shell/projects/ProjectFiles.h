#pragma once
#include "platform/io/IniFile.h"

#include <QString>

namespace tv {

class App;

// Project files (*.prj): the pattern kind with its sliders and options, the brick options, the
// kaleidoscope's drawn points (kind 9 only) and the pendulum sections.

// The whole project as it is written, built in memory so that one save replaces the old file.
io::IniFile BuildProject(const App& app);
// Writes the project under the chosen name (".prj" added when missing; a relative name stays in
// the projects folder). The old file is replaced only by a complete new one; the success box
// shows after that, a failure says so and keeps the old file whole.
bool SaveProjectFile(App& app, const QString& fileName);
// Applies a project with pattern creation held off, then makes the pattern once. A file that
// cannot be read is reported and changes nothing.
bool LoadProjectFile(App& app, const QString& fileName);
// Asks, then deletes the project file; says how it went.
bool DeleteProjectFile(App& app, const QString& fileName);

// The Project menu's entries.
void SaveProject(App& app);
void LoadProject(App& app);
void DeleteProject(App& app);
void WireProjectFiles(App& app);

} // namespace tv
