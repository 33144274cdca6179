#pragma once
#include "platform/io/IniFileCache.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace tv {

namespace io {
class IniFile;
}

// The key frames of the script in use: one row per parameter, one column per key frame. A
// column is filled only when its key frame is read. Resizing keeps the values that still fit;
// an index outside the table reads 0 and writes nothing.
class KeyFrameTable {
public:
    int rows() const { return rows_; }
    int columns() const { return cols_; }
    void resize(int rows, int columns) {
        rows = rows > 0 ? rows : 0;
        columns = columns > 0 ? columns : 0;
        std::vector<std::int32_t> cells(std::size_t(rows) * std::size_t(columns), 0);
        for (int r = 0; r < rows && r < rows_; ++r)
            for (int c = 0; c < columns && c < cols_; ++c)
                cells[std::size_t(r) * std::size_t(columns) + std::size_t(c)] = at(r, c);
        cells_ = std::move(cells);
        rows_ = rows;
        cols_ = columns;
    }
    bool contains(int row, int column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < cols_;
    }
    std::int32_t at(int row, int column) const {
        return contains(row, column) ? cells_[std::size_t(row) * std::size_t(cols_) + std::size_t(column)]
                                     : 0;
    }
    void set(int row, int column, std::int32_t value) {
        if (contains(row, column))
            cells_[std::size_t(row) * std::size_t(cols_) + std::size_t(column)] = value;
    }

private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<std::int32_t> cells_;
};

// What a replay changed and gives back when it ends, whichever way it ends.
struct ReplaySavedState {
    bool active = false;
    int family = 0;          // the script family being replayed (video/scripts/ScriptKinds.h)
    bool autoUpdate = false; // "Auto-update pattern"
    bool wireFrame = false;  // "Wire frame only"
    // The commands disabled while the replay runs and their earlier state.
    bool locked = false;
    bool lockedCreateVideo = false;
    std::vector<bool> lockedEnabled;
    // The script file as read when the replay began: each frame's key-frame reads use it
    // rather than reading the file again (its commands are locked while the replay runs).
    std::shared_ptr<const io::IniFile> file;
};

// Key-frame scripts: the mesh-pattern script and the harmonics (pantograph or harmonograph)
// script, and the replay counters they share.
struct ScriptState {
    KeyFrameTable ScriptTable;
    // Key frame last written, opened, selected or replayed; -1: no script.
    int MeshSetIndex = -1;
    int HarmSetIndex = -1;
    int MeshSetCount = 0; // Sets of the script last read
    int HarmSetCount = 0;
    int HarmScriptKind = -1; // 15 or 16: the kind of the harmonics script in use
    // Frames made inside the current transition and its length in frames.
    std::int32_t SetFrame = 0;
    std::int32_t SetFrames = 0;
    // The script file labels are struck through: the working copy differs from the saved file.
    bool MeshLabelStruck = false;
    bool HarmLabelStruck = false;

    ReplaySavedState replay;
    // The script file last read, kept while the file stays that version (ReadScriptFile).
    io::IniFileCache lastRead;
};

} // namespace tv
