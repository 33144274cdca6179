#pragma once
#include "engine/mesh/MeshSetup.h"
#include "engine/render/SphereDiscs.h"
#include "platform/graphics/canvas/Canvas.h"

namespace tv {

class Random;

// Spheres (kind 6): draws the discs into ResultBmp, fills the cell table with centres and radii
// and shows the coverage reached.
void CreateSpheres(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                   MeshGrids& grids);

// The sizes of a sphere build on a bw x bh board (kinds 6 and 7).
struct SphereLayout {
    int rMin = 0;
    float maxHits = 0.0f; // kind 6
    int attempts = 0;
    float spread = 0.0f;
    float probes = 0.0f;  // kind 6: probe points per ring are Round(probes + 4)
    float density = 0.0f; // kind 7: A
};
SphereLayout SphereLayoutOf(int bw, int bh, int gridCellSize, int p1, int p2, int p3, int p4);
SphereLayout SimpleSphereLayoutOf(int bw, int bh, int p1, int p2, int p3);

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

// The set-up both sphere kinds share: the status text and a first message pump, the board's size,
// the picture's footprint, and ResultBmp prepared at its cropped size with the line width.
struct SphereBoard {
    SphereBoard(const MosaicParts& parts, const MeshSettings& settings, Progress& display);

    Progress& work;
    int bw = 0, bh = 0;
    int rim = 0;
    SphereArea area;
    bool picture = false; // discs outlined black on white over a picture, else in marker colours
    Canvas canvas;        // over ResultBmp
    int markerPenWidth = 0; // the pen width of marker-coloured discs; 0 keeps the line width

    // The next disc, centre (x, y) and radius r, in the marker colour (or black on white over a
    // picture). The pen and brush are set on the canvas too, where they persist as when each
    // disc was drawn on its own.
    PaintedDisc disc(int x, int y, int r, Color marker);
};

// The coverage caption of LabelP2: "Coverage = 37%".
QString CoverageCaption(const LanguageTables& texts, int percent);

} // namespace tv
