#pragma once
#include <QString>

namespace tv {

class App;

// A line of the video export's log: the hidden memo Dump, and standard error.
void LogExport(App& app, const QString& line);

} // namespace tv
