#pragma once
#include "platform/graphics/KeptPicture.h"
#include <cstdint>
#include <vector>

namespace tv {

// Which squares of the smart grid exist: [k][l][v] for column k, row l and level v, each from
// 0. Rebuilt by every smart-grid run, read by its render step.
class SmartCells {
public:
    void reset(int cols, int rows, int levels) {
        cols_ = cols > 0 ? cols : 0;
        rows_ = rows > 0 ? rows : 0;
        levels_ = levels > 0 ? levels : 0;
        data_.assign(std::size_t(cols_) * std::size_t(rows_) * std::size_t(levels_), 0);
    }
    void clear() { reset(0, 0, 0); }
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    int levels() const { return levels_; }
    bool inside(int k, int l, int v) const {
        return k >= 0 && l >= 0 && v >= 0 && k < cols_ && l < rows_ && v < levels_;
    }
    // Outside the table: not marked.
    bool marked(int k, int l, int v) const { return inside(k, l, v) && data_[index(k, l, v)] != 0; }
    // Returns false (and changes nothing) outside the table.
    bool mark(int k, int l, int v) {
        if (!inside(k, l, v)) return false;
        data_[index(k, l, v)] = 1;
        return true;
    }

private:
    std::size_t index(int k, int l, int v) const {
        return (std::size_t(v) * std::size_t(rows_) + std::size_t(l)) * std::size_t(cols_) + std::size_t(k);
    }
    int cols_ = 0;
    int rows_ = 0;
    int levels_ = 0;
    std::vector<std::uint8_t> data_;
};

// State of the picture-effect kinds that lives between runs (the pen-stroke level pictures and
// their cache flag are in the work bitmaps and program flags).
struct EffectsState {
    // What `fitted` holds: each kind fits the source picture in its own way.
    enum Fitted { SmartGridSource = 1, BrokenGlassSource, HalftoneGrey };
    // The source picture fitted by the last picture effect that ran, and the line halftone's
    // colour source, kept while the picture and the size stay (a re-run resamples nothing).
    KeptPicture fitted;
    KeptPicture halftoneColours;
    float GlassRatio = 1.0f; // broken-glass piece height over width
    SmartCells smartCells;   // squares chosen by the last smart-grid run
    int SmartThreshold = 30; // largest allowed difference of quadrant means
};

} // namespace tv
