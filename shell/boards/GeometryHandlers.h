#pragma once
#include <QString>

namespace tv {

class App;
namespace ui {
class Control;
}

// Preview after a change of a shape row or layout control, then the pattern when auto-update is
// on (the tiling alone with "Wire frame only").
void UpdateGeometry(App& app, const ui::Control* sender);
// "I feel lucky": six random active rows and a layout, then one update.
void RandomizeGeometry(App& app);
void SaveTheGeometry(App& app);
void OpenGeometryFile(App& app);
// Reads the section Geometry of an ini file into the controls, with the update held off until
// the end; a value that does not read stops the reading with the error box. True when all read.
bool LoadGeometryFile(App& app, const QString& fileName);

void WireGeometry(App& app);

} // namespace tv
