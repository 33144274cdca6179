#pragma once
#include "core/state/BricksState.h"
#include "generators/bricks/BrickColourGrid.h"
#include "generators/bricks/BrickDrawing.h"

#include <cstdint>
#include <vector>

namespace tv {

// One colour's working grids while its bricks are laid: which cells have the colour and which
// are covered already. Coverage is its own map, so a palette colour of any value (black
// included) is covered like any other. The layer can be read a quarter turn clockwise: a cell
// (x, y) of the turned grid is the cell (y, H - 1 - x) of the grid as it is.
class BrickLayer {
public:
    BrickLayer(const ColourIndexGrid& grid, int colour)
        : grid_(grid), colour_(colour), covered_(grid.index.size(), 0) {}

    void setTurned(bool turned) { turned_ = turned; }
    bool turned() const { return turned_; }
    int width() const { return turned_ ? grid_.height : grid_.width; }
    int height() const { return turned_ ? grid_.width : grid_.height; }
    int colour() const { return colour_; }

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
    // The cell has the colour and nothing covers it yet.
    bool isFree(int x, int y) const {
        const std::size_t i = index(x, y);
        return !covered_[i] && grid_.index[i] == colour_;
    }
    void cover(int x, int y) { covered_[index(x, y)] = 1; }
    // A block of rows r .. r + rows - 1 and columns x .. x + cols - 1 that lies in the grid and
    // whose cells are all free.
    bool fits(int x, int r, int cols, int rows) const {
        if (x < 0 || r < 0 || x + cols > width() || r + rows > height()) return false;
        for (int yy = r; yy < r + rows; ++yy)
            for (int xx = x; xx < x + cols; ++xx)
                if (!isFree(xx, yy)) return false;
        return true;
    }
    void coverBlock(int x, int r, int cols, int rows) {
        for (int yy = r; yy < r + rows; ++yy)
            for (int xx = x; xx < x + cols; ++xx)
                cover(xx, yy);
    }
    // Where a block of the current reading lies in the grid as it is: left, top, width, height.
    struct Rect {
        int x, y, w, h;
    };
    Rect unturned(int x, int r, int cols, int rows) const {
        if (!turned_) return {x, r, cols, rows};
        return {r, grid_.height - x - cols, rows, cols};
    }

private:
    std::size_t index(int x, int y) const {
        if (!turned_) return std::size_t(y) * std::size_t(grid_.width) + std::size_t(x);
        return std::size_t(grid_.height - 1 - x) * std::size_t(grid_.width) + std::size_t(y);
    }
    const ColourIndexGrid& grid_;
    int colour_;
    std::vector<std::uint8_t> covered_;
    bool turned_ = false;
};

// Draws the placed bricks into the result and records them in the plan.
struct BrickPainter {
    Bitmap32& result;
    BrickPlan& plan;
    const BrickLibrary& lib;
    const std::vector<BrickShades>& shades;
    int cellSize;
    BrickStyle style;

    // A brick of w x h cells at cell (x, y) of the grid as it is.
    void place(int x, int y, int w, int h, int colour) {
        const int C = cellSize;
        DrawBrick(result, x * C, y * C, w * C, h * C, lib.PaletteRGB[std::size_t(colour)],
                  shades[std::size_t(colour)], style);
        plan.at(x, y) = {colour, w, h};
    }
    void redraw(int x, int y, int w, int h, int colour) {
        const int C = cellSize;
        DrawBrick(result, x * C, y * C, w * C, h * C, lib.PaletteRGB[std::size_t(colour)],
                  shades[std::size_t(colour)], style);
    }
};

} // namespace tv
