#pragma once
#include <array>

namespace tv {

// The 25 pattern kinds, numbered as the items of the main window's pattern list (and as stored
// in settings, projects and scripts).
enum class Kind : int {
    PinchAndBlow = 0,
    Circular = 1,
    TwirlingSpiral = 2,
    Hexagons = 3,
    HorizontalTube = 4,
    VerticalTube = 5,
    Spheres = 6,
    SimpleSpheres = 7,
    Spirograph = 8,
    Kaleidoscope = 9,
    FreeDrawing = 10,
    ManualPattern = 11,
    SmartMesh = 12,
    BrokenGlass = 13,
    GeometryGenerator = 14,
    Harmonograph = 15,
    Pantograph = 16,
    LegoBricks = 17,
    Ministeck = 18,
    Goo = 19,
    GooPattern = 20,
    LineHalftone = 21,
    PenStrokes = 22,
    TruchetTiles = 23,
    CubistLines = 24,
};

inline constexpr int kPatternKindCount = 25;

constexpr int KindIndex(Kind k) {
    return static_cast<int>(k);
}

// What the rest of the program needs to know of a kind, in one place.
struct KindTraits {
    bool mesh = false;                // built by the mesh builder and rendered as a mosaic (0..8)
    bool gridMesh = false;            // its grid arrays are a regular lattice of points (0, 4, 5)
    bool tube = false;                // the tube shade applies (4, 5)
    bool sphere = false;              // cells are discs placed one by one (6, 7)
    bool croppedAfterDrawing = false; // the mesh is drawn on the square board, then cropped
    bool drawnBoard = false;          // a drawn or tiled board turned into cells (9, 10, 11, 14, 23, 24)
    bool tileBoard = false;           // Truchet and Cubist boards (23, 24)
    bool pendulum = false;            // harmonograph and pantograph drawings (15, 16)
    bool bricks = false;              // LEGO and Ministeck plans (17, 18)
    bool goo = false;                 // the goo warp tool and the goo pattern (19, 20)
    bool meshScript = false;          // takes mesh key-frame scripts (0..5, 8)
    bool showsOwnResult = false;      // copies its result into the result view itself
    bool finishingSteps = true;       // blend, anti-alias, mask and rim run after the render
    bool cancellable = false;         // "Update mosaic" becomes "Cancel" while it runs
    bool needsPicture = true;         // refused without a source picture
};

namespace detail {
constexpr std::array<KindTraits, kPatternKindCount> MakeKindTraits() {
    std::array<KindTraits, kPatternKindCount> t{};
    for (int k = 0; k <= 8; ++k)
        t[k].mesh = true;
    for (int k : {0, 4, 5})
        t[k].gridMesh = true;
    for (int k : {4, 5})
        t[k].tube = true;
    for (int k : {6, 7})
        t[k].sphere = true;
    for (int k : {0, 1, 2, 3, 6, 7, 8})
        t[k].croppedAfterDrawing = true;
    for (int k : {9, 10, 11, 14, 23, 24})
        t[k].drawnBoard = true;
    for (int k : {23, 24})
        t[k].tileBoard = true;
    for (int k : {15, 16})
        t[k].pendulum = true;
    for (int k : {17, 18})
        t[k].bricks = true;
    for (int k : {19, 20})
        t[k].goo = true;
    for (int k : {0, 1, 2, 3, 4, 5, 8})
        t[k].meshScript = true;
    for (int k : {12, 13, 17, 18, 20})
        t[k].showsOwnResult = true;
    for (int k : {12, 13, 17, 18, 19, 20})
        t[k].finishingSteps = false;
    for (int k = 7; k < kPatternKindCount; ++k)
        t[k].cancellable = true;
    for (int k : {15, 16})
        t[k].needsPicture = false;
    return t;
}
inline constexpr std::array<KindTraits, kPatternKindCount> kKindTraits = MakeKindTraits();
} // namespace detail

// The traits of a kind number; a number outside 0..24 reads as kind 0, so no table is read past
// its end.
constexpr const KindTraits& TraitsOf(int kind) {
    return detail::kKindTraits[kind >= 0 && kind < kPatternKindCount ? kind : 0];
}
constexpr const KindTraits& TraitsOf(Kind kind) {
    return TraitsOf(KindIndex(kind));
}

} // namespace tv
