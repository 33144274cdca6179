#pragma once
#include "core/state/BricksState.h"
#include "generators/bricks/BrickColourGrid.h"

#include <initializer_list>
#include <vector>

namespace tv::test {

// A library of the given colours and brick types (first, second size), every type in every colour.
inline BrickLibrary makeLibrary(std::initializer_list<Color> colours,
                                std::initializer_list<BrickLibrary::TypeSize> types) {
    BrickLibrary lib;
    int i = 0;
    for (const Color c : colours) {
        lib.PaletteRGB.push_back(c);
        lib.PaletteColor32.push_back(toPixel(c));
        lib.ColourNumbers.push_back(i);
        lib.ColourNames.append(QStringLiteral("c%1").arg(i++));
    }
    for (const BrickLibrary::TypeSize t : types) {
        lib.BrickTypes.push_back(t);
        lib.BrickTypeNames.append(QStringLiteral("%1x%2").arg(t.first).arg(t.second));
        lib.BrickAvailability.emplace_back(lib.PaletteRGB.size(), 10);
    }
    return lib;
}

// A grid whose cells hold fn(x, y) as palette index.
template <class F> ColourIndexGrid makeGrid(int w, int h, F fn) {
    ColourIndexGrid g;
    g.width = w;
    g.height = h;
    g.index.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            g.index[std::size_t(y) * std::size_t(w) + std::size_t(x)] = fn(x, y);
    return g;
}

inline std::vector<bool> allChecked(const BrickLibrary& lib) {
    return std::vector<bool>(std::size_t(lib.ColourCount()), true);
}

} // namespace tv::test
