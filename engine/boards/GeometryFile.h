#pragma once
#include "engine/boards/GeometryShapes.h"

#include <QString>
#include <optional>

namespace tv {

namespace io {
class IniFile;
}

// The section "Geometry" of geometry files (*.geo) and of the settings file: per row a value of
// six digits (shape type, length, intensity, two digits each) and its switch, then the layout
// ("Fill") and the density.
struct GeometrySettings {
    ShapeRows rows;
    int fill = 0;
    int density = 8;
};

// "%2.2d%2.2d%2.2d" of the row's type, length and intensity.
QString ShapeRowValue(const ShapeRow& row);
// The type, length and intensity of a value; nothing (and the reason) when a field is no number.
struct ShapeValue {
    int type = 0;
    int length = 10;
    int intensity = 10;
};
std::optional<ShapeValue> ParseShapeRowValue(const QString& value, QString* error = nullptr);

// Writes Value1..Value6, then (for geometry files) Active1..Active6, then Fill and Density.
void WriteGeometrySection(io::IniFile& ini, const GeometrySettings& settings, bool withActive);

} // namespace tv
