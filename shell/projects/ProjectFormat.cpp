/*
 * Converts drawn points to and from numbered ini lines, and works out which file a project name
 * stands for. Writing stores the count and then one line per point; reading takes the count first
 * and looks up that many lines, stopping at the first bad one. For names, ProjectPath settles the
 * folder and ProjectFileName the extension.
 */
#include "shell/projects/ProjectFormat.h"

#include "core/state/BoardState.h"
#include "platform/io/FileHelpers.h"
#include "platform/io/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace tv {

namespace {
const QString kKaleidoscope = QStringLiteral("Kaleidoscope");
const QString kPoints = QStringLiteral("Points");
} // namespace

QString FormatPointLine(QPoint p) {
    // Six is a minimum width: -999999 takes seven characters and is not cut.
    return QString::asprintf("%6d %6d", p.x(), p.y());
}

bool ParsePointLine(const QString& value, QPoint* point) {
    const QStringList parts = value.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2) return false;
    bool okX = false;
    bool okY = false;
    const int x = parts[0].toInt(&okX, 10);
    const int y = parts[1].toInt(&okY, 10);
    // A drawn point lies on the board; far larger numbers would overflow the mirror images.
    auto onBoard = [](int v) { return v >= -kMaxPointCoordinate && v <= kMaxPointCoordinate; };
    if (!okX || !okY || !onBoard(x) || !onBoard(y)) return false;
    *point = QPoint(x, y);
    return true;
}

KaleidoscopePoints ReadKaleidoscopePoints(const io::IniFile& ini) {
    KaleidoscopePoints result;
    // The clamp also bounds the reserve below, whatever count the file claims.
    const int count = std::clamp(ini.readInteger(kKaleidoscope, kPoints, 0), 0, StrokeStores::kCapacity);
    const QHash<QString, QString> lines = ini.sectionValues(kKaleidoscope);
    result.points.reserve(std::size_t(count));
    for (int k = 1; k <= count; ++k) {
        const auto line = lines.constFind(QString::number(k));
        QPoint p;
        // With a count of 5 and key 3 missing, points 1 and 2 are kept and failed is set.
        if (line == lines.constEnd() || !ParsePointLine(*line, &p)) {
            result.failed = true;
            break;
        }
        result.points.push_back(p);
    }
    return result;
}

void WriteKaleidoscopePoints(io::IniFile& ini, const std::vector<QPoint>& points) {
    ini.eraseSection(kKaleidoscope); // the point keys are appended, never looked up
    ini.writeInteger(kKaleidoscope, kPoints, int(points.size()));
    // Keys start at 1, as the reader expects.
    for (std::size_t k = 0; k < points.size(); ++k)
        ini.appendString(kKaleidoscope, QString::number(k + 1), FormatPointLine(points[k]));
}

QString ProjectFileName(const QString& typed) {
    if (typed.endsWith(QStringLiteral(".prj"), Qt::CaseInsensitive)) return typed;
    return typed + QStringLiteral(".prj");
}

QString ProjectPath(const QString& projectDir, const QString& chosen) {
    if (QDir::isAbsolutePath(chosen)) return QDir::cleanPath(chosen);
    const QString name = io::FileHelpers::baseNameOnly(chosen);
    // With an empty folder, QDir would fall back to the current directory.
    if (name.isEmpty() || projectDir.isEmpty()) return {};
    return QDir(projectDir).filePath(name);
}

QString ProjectName(const QString& fileName) {
    // Only the last extension goes: "a.b.prj" gives "a.b".
    return QFileInfo(fileName).completeBaseName();
}

} // namespace tv
