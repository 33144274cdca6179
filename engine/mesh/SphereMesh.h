#pragma once
#include "engine/mesh/MeshGenerators.h"

namespace tv {

class Random;

// What the two sphere kinds share: the picture's footprint on the board and the random disc.
struct SphereArea {
    int pw = 0;
    int ph = 0;
};
// The picture's footprint from the work source's aspect; the whole board without a picture.
SphereArea SphereAreaOf(const Bitmap32& workSource, int bw, int bh);

struct SphereDisc {
    int x = 0, y = 0, r = 0;
};
// A random disc inside the footprint, clear of the rim: x, y and then the start radius.
SphereDisc RandomSphereDisc(Random& random, SphereArea area, int bw, int bh, int rim, int rMin, float spread);

// The coverage caption of LabelP2: "Coverage = 37%".
QString CoverageCaption(const App& app, int percent);

} // namespace tv
