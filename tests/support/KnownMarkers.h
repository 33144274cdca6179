#pragma once
// The first marker colours of colour mode 4, which follow a counter: (1,1,1), (2,1,1), ... Test
// fixtures paint them in advance to make a cell see its own marker elsewhere on the board.
#include "core/Random.h"
#include "engine/render/CellMarkerColor.h"

#include <vector>

namespace tv::test {

inline std::vector<Color> KnownMarkers(int count) {
    std::vector<Color> markers;
    int counter = 0;
    Random unused(1);
    for (int i = 0; i < count; ++i)
        markers.push_back(CellMarkerColor(counter, unused, 4.0f));
    return markers;
}

} // namespace tv::test
