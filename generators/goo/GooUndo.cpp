#include "generators/goo/GooUndo.h"

#include "platform/graphics/VectorMapFile.h"

#include <QFile>

namespace tv {

QString GooUndoFiles::path(int level) const {
    return folder + QLatin1Char('/') + stem + QLatin1Char('_') + QString::number(level) +
           QStringLiteral("~.msh");
}

bool SaveGooUndoMesh(GooInstance& goo, const GooUndoFiles& files, QString* error) {
    goo.undoLevel += 1;
    if (goo.undoLevel > GooState::kUndoMax) {
        goo.undoLevel = GooState::kUndoMax;
        for (int b = 1; b < GooState::kUndoMax; ++b) {
            QFile::remove(files.path(b));
            QFile::rename(files.path(b + 1), files.path(b));
        }
    }
    if (files.folder.isEmpty()) {
        goo.undoLevel -= 1;
        if (error) *error = QStringLiteral("no temporary folder");
        return false;
    }
    if (!SaveVectorMap(goo.map, files.path(goo.undoLevel), error)) {
        goo.undoLevel -= 1;
        return false;
    }
    return true;
}

GooReverse ReverseGooMesh(GooInstance& goo, const GooUndoFiles& files, QString* error) {
    if (goo.undoLevel <= 0) return GooReverse::Nothing;
    VectorMap loaded;
    const QString path = files.path(goo.undoLevel);
    // The level falls also when the snapshot does not read, so a lost file never blocks the
    // snapshots below it.
    goo.undoLevel -= 1;
    if (!LoadVectorMap(loaded, path, error)) return GooReverse::Unread;
    if (loaded.width() != goo.map.width() || loaded.height() != goo.map.height()) {
        if (error)
            *error = QStringLiteral("the snapshot is %1 x %2, the map %3 x %4")
                         .arg(loaded.width())
                         .arg(loaded.height())
                         .arg(goo.map.width())
                         .arg(goo.map.height());
        return GooReverse::Unread;
    }
    goo.map = std::move(loaded);
    return GooReverse::Restored;
}

void ResetGooMap(GooInstance& goo) {
    goo.undoLevel = 0;
    goo.map.clear();
}

} // namespace tv
