#pragma once
#include "core/state/GooState.h"
#include "platform/graphics/vectormap/VectorMapFile.h"

#include <QString>
#include <atomic>
#include <functional>

namespace tv {

// Writes one snapshot file; stop, once set, ends it early without a file.
using GooSnapshotWriter = std::function<bool(const VectorMap& map, const QString& path, QString* error,
                                             const std::atomic<bool>* stop)>;

// Where an instance keeps its undo snapshots: folder + "/" + stem + "_<level>~.msh".
struct GooUndoFiles {
    QString folder;
    QString stem; // "goomesh" or "goomesh2"
    GooSnapshotWriter write = [](const VectorMap& map, const QString& path, QString* error,
                                 const std::atomic<bool>* stop) { return SaveVectorMap(map, path, error, stop); };
    QString path(int level) const;
};

// Pushes a snapshot of the map: the level rises (at most GooState::kUndoMax; past it the oldest
// snapshot is dropped and the others move down one number) and a copy of the map is written as
// the file of the new level off the user-interface thread, so that a large map never stalls the
// stroke that follows. A snapshot still being written is finished first; collect its outcome
// with FinishGooUndoMesh before. False with the reason when the write cannot even start (no
// temporary folder): the snapshot then does not count.
bool SaveGooUndoMesh(GooInstance& goo, const GooUndoFiles& files, QString* error);
// True when no snapshot is being written any more (its outcome may still wait to be collected).
bool GooUndoMeshWritten(const GooInstance& goo);
// Waits for the snapshot being written, if any. One that could not be written does not count:
// the level falls back and error says why (false).
bool FinishGooUndoMesh(GooInstance& goo, QString* error);
// Stops the snapshot being written, if any, without waiting for its file (a new picture, a
// reset, the program closing): it leaves no file behind and does not count.
void DropGooUndoMesh(GooInstance& goo);

// Lets the snapshots' copy of the map go (a new picture), stopping a write that reads it.
void ReleaseGooUndoCopy(GooInstance& goo);

enum class GooReverse { Nothing, Restored, Unread };
// Reads the map back from the file of the current level and lowers the level; a snapshot being
// written is finished first (collect it with FinishGooUndoMesh before to learn of a failure). At
// level 0 nothing happens. A file that is missing, damaged, or of another map size is not read:
// the map stays as it is, the level still falls, and error says why.
GooReverse ReverseGooMesh(GooInstance& goo, const GooUndoFiles& files, QString* error);

// Level 0 and an all-zero map; a snapshot being written is dropped, the undo files stay until
// they are overwritten.
void ResetGooMap(GooInstance& goo);

} // namespace tv
