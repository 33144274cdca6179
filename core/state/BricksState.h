#pragma once
#include "platform/graphics/Bitmap32.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace tv {

// The palette and brick types of one brick system (a library text, or the colours taken from
// the picture). Palette and type indexes run from 0.
struct BrickLibrary {
    struct TypeSize {
        int first = 0;  // across rows (the library's "width")
        int second = 0; // along a row (the library's "height")
    };
    QString LibraryName;
    std::vector<Color> PaletteRGB;
    std::vector<Pixel32> PaletteColor32;
    std::vector<int> ColourNumbers;
    QStringList ColourNames;
    std::vector<TypeSize> BrickTypes;
    QStringList BrickTypeNames;
    std::vector<std::vector<int>> BrickAvailability; // [type][colour]: 10 where the type exists
    int LShapeTypeIndex = -1;

    int ColourCount() const { return int(PaletteRGB.size()); }
    int BrickTypeCount() const { return int(BrickTypes.size()); }
    int availability(int type, int colour) const {
        if (type < 0 || type >= int(BrickAvailability.size())) return 0;
        const auto& row = BrickAvailability[std::size_t(type)];
        return colour >= 0 && colour < int(row.size()) ? row[std::size_t(colour)] : 0;
    }
};

// One cell of a brick plan. A brick is recorded at its top-left cell as (colour, width, height);
// an L-shape's cells record width -2 and in height the orientation (base, 1..4) or the partner's
// side of the base (5 above, 6 below, 7 left, 8 right).
struct BrickCell {
    int colour = 0;
    int width = 0;
    int height = 0;
    bool operator==(const BrickCell&) const = default;
};

struct BrickPlan {
    int width = 0;
    int height = 0;
    std::vector<BrickCell> cells; // column x, row y at y * width + x

    void reset(int w, int h) {
        width = w, height = h;
        cells.assign(std::size_t(w) * std::size_t(h), BrickCell{});
    }
    BrickCell& at(int x, int y) { return cells[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    const BrickCell& at(int x, int y) const {
        return cells[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

// State of the brick mosaics (kinds 17 and 18).
struct BricksState {
    static constexpr int kRecipes = 18;
    BrickLibrary library;
    std::array<QString, kRecipes> RecipeNames;
    std::array<QString, kRecipes> LegoRecipeCodes;
    std::array<QString, kRecipes> MinisteckRecipeCodes;

    Bitmap32 ColourGrid;  // one pixel per cell, each a PaletteColor32 value
    Bitmap32 CoverageMap; // white where a recorded brick covers the cell, black elsewhere
    BrickPlan BrickGrid;
    std::vector<std::array<Color, 2>> ColourShades; // per colour: 0 dark edge, 1 light edge
    Bitmap32 Nop;                                   // the stud picture
    int GridWidth = 0;
    int GridHeight = 0;
    int CellSize = 0;
    bool PlanRunning = false; // a plan is being laid (the panel's handlers wait)
    bool PanelLocked = false; // code is setting the panel's controls
};

} // namespace tv
