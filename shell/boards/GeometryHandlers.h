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
// Where the section Geometry is read from: a geometry file the person chose, or the settings
// file at start-up.
enum class GeometrySource { File, Settings };

// Reads the section Geometry of an ini file into the controls, with the update held off until
// the end; a value that does not read stops the reading with the error box. A geometry file that
// cannot be read, is empty or has no such section is refused with the error box and changes
// nothing. True when all read.
bool LoadGeometryFile(App& app, const QString& fileName, GeometrySource source = GeometrySource::File);

void WireGeometry(App& app);

} // namespace tv
