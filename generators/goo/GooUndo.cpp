#include "generators/goo/GooUndo.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <opencv2/core/utility.hpp>

namespace tv {

QString GooUndoFiles::path(int level) const {
    return folder + QLatin1Char('/') + stem + QLatin1Char('_') + QString::number(level) +
           QStringLiteral("~.msh");
}

namespace {

// The map into the snapshot's copy, in bands of rows on all cores (an A0 map is 550 MB).
void copyMap(const VectorMap& from, VectorMap& to) {
    if (to.width() != from.width() || to.height() != from.height()) {
        to = from;
        return;
    }
    const std::size_t rowBytes = sizeof(FixedVector) * std::size_t(from.width());
    cv::parallel_for_(cv::Range(0, from.height()), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end; ++y)
            std::memcpy(to.row(y), from.row(y), rowBytes);
    });
}

} // namespace

bool SaveGooUndoMesh(GooInstance& goo, const GooUndoFiles& files, QString* error) {
    FinishGooUndoMesh(goo, nullptr); // the ring moves only while no file of it is being written
    goo.undoLevel += 1;
    const bool dropOldest = goo.undoLevel > GooState::kUndoMax;
    if (dropOldest) goo.undoLevel = GooState::kUndoMax;
    if (files.folder.isEmpty()) {
        goo.undoLevel -= 1;
        if (error) *error = QStringLiteral("no temporary folder");
        return false;
    }
    GooSnapshotWrite& write = goo.snapshotWrite;
    write.stop = std::make_shared<std::atomic<bool>>(false);
    copyMap(goo.map, *write.copy); // the only work of the stroke start
    // Removing the oldest file of a large map takes long too, so the ring moves on the thread.
    write.error = std::async(std::launch::async, [copy = std::shared_ptr<const VectorMap>(write.copy), files,
                                                  level = goo.undoLevel, dropOldest, stop = write.stop] {
        if (dropOldest) {
            for (int b = 1; b < GooState::kUndoMax; ++b) {
                QFile::remove(files.path(b));
                QFile::rename(files.path(b + 1), files.path(b));
            }
        }
        QString why;
        if (files.write(*copy, files.path(level), &why, stop.get())) return QString();
        return why.isEmpty() ? QStringLiteral("not written") : why;
    });
    return true;
}

bool GooUndoMeshWritten(const GooInstance& goo) {
    const std::future<QString>& f = goo.snapshotWrite.error;
    return !f.valid() || f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool FinishGooUndoMesh(GooInstance& goo, QString* error) {
    if (!goo.snapshotWrite.pending()) return true;
    const QString why = goo.snapshotWrite.error.get();
    if (why.isEmpty()) return true;
    goo.undoLevel = std::max(0, goo.undoLevel - 1);
    if (error) *error = why;
    return false;
}

void DropGooUndoMesh(GooInstance& goo) {
    if (goo.snapshotWrite.pending()) {
        goo.snapshotWrite.stop->store(true);
        FinishGooUndoMesh(goo, nullptr);
    }
}

void ReleaseGooUndoCopy(GooInstance& goo) {
    DropGooUndoMesh(goo);
    *goo.snapshotWrite.copy = VectorMap();
}

GooReverse ReverseGooMesh(GooInstance& goo, const GooUndoFiles& files, QString* error) {
    FinishGooUndoMesh(goo, nullptr);
    if (goo.undoLevel <= 0) return GooReverse::Nothing;
    VectorMap loaded;
    const QString path = files.path(goo.undoLevel);
    // The level falls also when the snapshot does not read, so a lost file never blocks the
    // snapshots below it.
    goo.undoLevel -= 1;
    const qint64 mapSize = std::max<qint64>(1, qint64(goo.map.width()) * goo.map.height());
    if (!LoadVectorMap(loaded, path, error, mapSize)) return GooReverse::Unread;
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
    DropGooUndoMesh(goo);
    goo.undoLevel = 0;
    goo.map.clear();
}

} // namespace tv
