#pragma once
#include "core/state/BricksState.h"
#include "engine/progress/ProgramProgress.h"
#include "platform/graphics/Bitmap32.h"

#include <optional>
#include <vector>

namespace tv {

// The palette colour of every cell of the grid, one index per cell (row by row), and the same as
// a bitmap of PaletteColor32 pixels.
struct ColourIndexGrid {
    int width = 0;
    int height = 0;
    std::vector<int> index;
    int at(int x, int y) const { return index[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

struct ColourGridParams {
    int gridWidth = 1;
    int gridHeight = 1;
    bool dither = false;
    std::vector<bool> checked; // per palette colour: may be used
};

int ClampByte(int v);

// How well a pixel matches a palette colour (0 exact, larger worse): the channel distances and a
// zero, sorted with the program's Shell sort, then weighted 4, 3, 2, 1 by the places the sorted
// positions name.
int BrickMatchScore(Color pixel, Color palette);

// The checked palette colour nearest to (r, g, b) by squared distance (the first of equal ones);
// nothing when no colour is checked.
std::optional<int> NearestCheckedColour(const BrickLibrary& lib, const std::vector<bool>& checked, int r,
                                        int g, int b);

// The palette colour a cell of colour c takes: the lowest score after the Shell sort, unchecked
// colours scoring 100000. -1 for an empty palette.
int MatchCellColour(const BrickLibrary& lib, const std::vector<bool>& checked, Color c);

// Floyd-Steinberg error diffusion against the checked colours, in place. The first and last
// rows and columns are not quantised.
void DitherImage(Bitmap32& picture, const BrickLibrary& lib, const std::vector<bool>& checked,
                 Progress& progress);

// The picture resampled (nearest pixel) to the grid, dithered when asked, each cell matched to
// a palette colour. bitmap, when given, takes the grid as PaletteColor32 pixels.
ColourIndexGrid BuildColourGrid(const Bitmap32& source, const BrickLibrary& lib,
                                const ColourGridParams& params, Progress& progress,
                                Bitmap32* bitmap = nullptr);

// Number of cells of each palette colour.
std::vector<int> CountGridColours(const ColourIndexGrid& grid, int colourCount);

// A palette of n colours (held to 1 .. 50) that represent the picture resampled to the grid size
// with the Bell filter (median cut; a picture of fewer colours repeats them), with ten generic
// brick types and no L-shape. No colours without a picture.
BrickLibrary BuildFreePalette(const Bitmap32& source, int gridWidth, int gridHeight, int n);

} // namespace tv
