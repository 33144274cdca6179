#pragma once
#include <QString>

namespace tv {

class App;

// The settings captions printed on an enlarged drawing. Line 0 of the harmonograph names the
// four pendulums, line 1 the options; the pantograph has one line.
QString HarmonographSettingsText(const App& app, int line);
QString PantographSettingsText(const App& app);

} // namespace tv
