#pragma once
#include <QPoint>
#include <QString>
#include <vector>

namespace tv {

namespace io {
class IniFile;
}

// The kaleidoscope's drawn points in a project file: section [Kaleidoscope], key "Points" with
// the count and keys "1".."Points", each point as "%6d %6d".
QString FormatPointLine(QPoint p);
inline constexpr int kMaxPointCoordinate = 999999; // what a six-character field holds
// Two whole numbers of at most kMaxPointCoordinate separated by blanks; false when the value is
// anything else. The columns
// are not relied on: ini values are read trimmed, so "     5    250" arrives as "5    250".
bool ParsePointLine(const QString& value, QPoint* point);

struct KaleidoscopePoints {
    std::vector<QPoint> points; // those read before the first line that did not read
    bool failed = false;        // a line did not read (or was missing)
};
// Reads at most the stroke store's capacity; a missing or negative count gives no points.
KaleidoscopePoints ReadKaleidoscopePoints(const io::IniFile& ini);
void WriteKaleidoscopePoints(io::IniFile& ini, const std::vector<QPoint>& points);

// Project file names. The name as typed gets ".prj" unless it already ends so.
QString ProjectFileName(const QString& typed);
// Where a chosen name lives: a path chosen in a dialog (absolute) is used as it stands; a bare or
// relative name is reduced to its last part inside the projects folder, so "../x" or "a\b"
// cannot leave it. Empty when no usable name remains.
QString ProjectPath(const QString& projectDir, const QString& chosen);
// The name shown in messages: the file name without folder and extension.
QString ProjectName(const QString& fileName);

} // namespace tv
