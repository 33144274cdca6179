#pragma once
#include "core/state/GooState.h"

#include <QString>

namespace tv {

// Where an instance keeps its undo snapshots: folder + "/" + stem + "_<level>~.msh".
struct GooUndoFiles {
    QString folder;
    QString stem; // "goomesh" or "goomesh2"
    QString path(int level) const;
};

// Pushes a snapshot of the map: the level rises (at most GooState::kUndoMax; past it the oldest
// snapshot is dropped and the others move down one number) and the map is written as the file
// of the new level. A snapshot that cannot be written does not count: the level falls back and
// error says why.
bool SaveGooUndoMesh(GooInstance& goo, const GooUndoFiles& files, QString* error);

enum class GooReverse { Nothing, Restored, Unread };
// Reads the map back from the file of the current level and lowers the level. At level 0
// nothing happens. A file that is missing, damaged, or of another map size is not read: the map
// stays as it is, the level still falls, and error says why.
GooReverse ReverseGooMesh(GooInstance& goo, const GooUndoFiles& files, QString* error);

// Level 0 and an all-zero map; the undo files stay until they are overwritten.
void ResetGooMap(GooInstance& goo);

} // namespace tv
