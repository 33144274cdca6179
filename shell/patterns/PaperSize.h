#pragma once

namespace tv {

class App;
namespace ui {
class Control;
}

struct GridSize {
    int cols = 0;
    int rows = 0;
    constexpr bool operator==(const GridSize&) const = default;
};

// The grid of the generators for a paper (PaperBox index 0..5, A5 to A0), a cell size and the
// picture's size: the paper turned to the picture's orientation, then cut to its aspect. Each
// side is at least one cell, however long or thin the picture.
GridSize GridSizeForPaper(int paperIndex, int cellSize, int pictureWidth, int pictureHeight);

// Paper box, mesh size and the loaded picture: the grid size, the estimated output size and
// the size line; then a new pattern. While a pattern is being created the change waits until
// the run has unwound, so the grid never changes under a build.
void SetBasicSize(App& app, const ui::Control* sender);

} // namespace tv
