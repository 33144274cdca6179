/*
 * Converts shape rows to and from six-digit texts and writes the geometry section through an
 * IniFile. ParseShapeRowValue reads back what ShapeRowValue builds; the active switch is not part
 * of that text and is written separately.
 */
#include "engine/boards/GeometryFile.h"

#include "core/Format.h"
#include "platform/io/IniFile.h"

namespace tv {

namespace {
const QString kGeometry = QStringLiteral("Geometry");
}

QString ShapeRowValue(const ShapeRow& row) {
    // Type 3, length 10 and intensity 5 give "031005". A number above 99 would take three digits
    // and shift the fields after it.
    return Format(QStringLiteral("%2.2d%2.2d%2.2d"), {row.type, row.length, row.intensity});
}

std::optional<ShapeValue> ParseShapeRowValue(const QString& value, QString* error) {
    int fields[3] = {};
    for (int k = 0; k < 3; ++k) {
        const QString text = value.mid(2 * k, 2);
        bool ok = false;
        // Trimming accepts a field padded with a blank. A text that is too short leaves an empty
        // field, which fails here; characters after the sixth are ignored.
        fields[k] = text.trimmed().toInt(&ok);
        if (!ok) {
            if (error) *error = QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value");
            return std::nullopt;
        }
    }
    return ShapeValue{fields[0], fields[1], fields[2]};
}

void WriteGeometrySection(io::IniFile& ini, const GeometrySettings& settings, bool withActive) {
    for (std::size_t k = 0; k < settings.rows.size(); ++k)
        ini.writeString(kGeometry, QStringLiteral("Value%1").arg(k + 1), ShapeRowValue(settings.rows[k]));
    if (withActive)
        for (std::size_t k = 0; k < settings.rows.size(); ++k)
            ini.writeBool(kGeometry, QStringLiteral("Active%1").arg(k + 1), settings.rows[k].active);
    ini.writeInteger(kGeometry, QStringLiteral("Fill"), settings.fill);
    ini.writeInteger(kGeometry, QStringLiteral("Density"), settings.density);
}

} // namespace tv
