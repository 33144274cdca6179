#pragma once
#include <cassert>
#include <cstddef>
#include <vector>

namespace tv {

// A rectangle of whole pixels; right and bottom are exclusive.
struct IntRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool operator==(const IntRect&) const = default;
};

// A two-dimensional grid of single-precision values with indices 0..last1 and 0..last2, all 0 at
// creation. Sized to what one build needs; an index outside it is a programming error.
class TxyArr {
public:
    TxyArr() = default;
    TxyArr(int last1, int last2) { resize(last1, last2); }

    void resize(int last1, int last2) {
        n1_ = last1 >= 0 ? last1 + 1 : 0;
        n2_ = last2 >= 0 ? last2 + 1 : 0;
        v_.assign(std::size_t(n1_) * std::size_t(n2_), 0.0f);
    }
    void release() {
        n1_ = n2_ = 0;
        std::vector<float>().swap(v_);
    }
    int last1() const { return n1_ - 1; }
    int last2() const { return n2_ - 1; }
    bool inside(int i, int j) const { return i >= 0 && j >= 0 && i < n1_ && j < n2_; }

    float& operator()(int i, int j) {
        assert(inside(i, j));
        return v_[std::size_t(i) * std::size_t(n2_) + std::size_t(j)];
    }
    float operator()(int i, int j) const {
        assert(inside(i, j));
        return v_[std::size_t(i) * std::size_t(n2_) + std::size_t(j)];
    }

private:
    int n1_ = 0;
    int n2_ = 0;
    std::vector<float> v_;
};

// The board, the cell table and their companions. The cell table grows with the build: cells are
// numbered from 1, entry 0 is the pattern centre of the circular and spiral kinds.
struct MeshTables {
    // Grid sizes (set from the paper size, the mesh size and the picture's aspect).
    int GridCellSize = 20;
    int GridCols = 0;
    int GridRows = 0;
    double EstimatedMB = 0.0;
    // The white rim is `PictureState::RimWidth` and the centre shift `ShellState::CentreShiftX/Y`.

    // The square board of the mesh and drawing boards.
    int MeshCols = 0; // grid points per side (the twirl reuses it as its radial divisor)
    int MeshRows = 0;
    int BoardWidth = 0;
    int BoardHeight = 0;
    int BoardCentreX = 0;
    int BoardCentreY = 0;
    IntRect CropRect; // part of the square board kept by the last crop

    // Cell table: seed point and sphere radius of cells 0..CellCount.
    std::vector<int> CellX{0};
    std::vector<int> CellY{0};
    std::vector<int> CellR{0};
    int CellCount = 0;
    int CellColorCounter = 0; // marker colours handed out

    // Starts a new table; entry 0 keeps its value.
    void clearCells() { CellCount = 0; }
    // Room for entries 0..lastIndex without further growth.
    void reserveCells(int lastIndex) {
        if (lastIndex < 0) return;
        const std::size_t n = std::size_t(lastIndex) + 1;
        CellX.reserve(n);
        CellY.reserve(n);
        CellR.reserve(n);
    }
    // Makes entries 0..lastIndex exist (new ones 0).
    void ensureCells(int lastIndex) {
        const std::size_t n = std::size_t(lastIndex < 0 ? 0 : lastIndex) + 1;
        if (CellX.size() < n) CellX.resize(n, 0);
        if (CellY.size() < n) CellY.resize(n, 0);
        if (CellR.size() < n) CellR.resize(n, 0);
    }
    void setCentre(int x, int y) {
        ensureCells(0);
        CellX[0] = x;
        CellY[0] = y;
    }
    // Appends cell CellCount + 1.
    void addCell(int x, int y, int r = 0) {
        ++CellCount;
        ensureCells(CellCount);
        CellX[std::size_t(CellCount)] = x;
        CellY[std::size_t(CellCount)] = y;
        CellR[std::size_t(CellCount)] = r;
    }
    // Entries 0..CellCount are all stored.
    bool cellsValid() const {
        return CellCount >= 0 && CellX.size() > std::size_t(CellCount) &&
               CellY.size() > std::size_t(CellCount) && CellR.size() > std::size_t(CellCount);
    }
};

} // namespace tv
