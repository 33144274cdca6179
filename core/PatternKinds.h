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
    bool sliderLabels = false;        // the six sliders' value labels follow the sliders (0..9)
    bool kaleidoscopeBoard = false;   // drawn on the kaleidoscope board, erased with a new picture (8..10)
};

// One row per kind, in list order.
inline constexpr std::array<KindTraits, kPatternKindCount> kKindTraits = {{
    /* 0 Pinch & blow */ {.mesh = true,
                          .gridMesh = true,
                          .croppedAfterDrawing = true,
                          .meshScript = true,
                          .sliderLabels = true},
    /* 1 Circular */ {.mesh = true, .croppedAfterDrawing = true, .meshScript = true, .sliderLabels = true},
    /* 2 Twirling spiral */
    {.mesh = true, .croppedAfterDrawing = true, .meshScript = true, .sliderLabels = true},
    /* 3 Hexagons */ {.mesh = true, .croppedAfterDrawing = true, .meshScript = true, .sliderLabels = true},
    /* 4 Horizontal tube */
    {.mesh = true, .gridMesh = true, .tube = true, .meshScript = true, .sliderLabels = true},
    /* 5 Vertical tube */
    {.mesh = true, .gridMesh = true, .tube = true, .meshScript = true, .sliderLabels = true},
    /* 6 Spheres */ {.mesh = true, .sphere = true, .croppedAfterDrawing = true, .sliderLabels = true},
    /* 7 Simple spheres */
    {.mesh = true, .sphere = true, .croppedAfterDrawing = true, .cancellable = true, .sliderLabels = true},
    /* 8 Spirograph */
    {.mesh = true,
     .croppedAfterDrawing = true,
     .meshScript = true,
     .cancellable = true,
     .sliderLabels = true,
     .kaleidoscopeBoard = true},
    /* 9 Kaleidoscope */
    {.drawnBoard = true, .cancellable = true, .sliderLabels = true, .kaleidoscopeBoard = true},
    /* 10 Free drawing */ {.drawnBoard = true, .cancellable = true, .kaleidoscopeBoard = true},
    /* 11 Manual pattern drawing */ {.drawnBoard = true, .cancellable = true},
    /* 12 Smart mesh */ {.showsOwnResult = true, .finishingSteps = false, .cancellable = true},
    /* 13 Broken glass */ {.showsOwnResult = true, .finishingSteps = false, .cancellable = true},
    /* 14 Geometry generator */ {.drawnBoard = true, .cancellable = true},
    /* 15 Harmonograph */ {.pendulum = true, .cancellable = true, .needsPicture = false},
    /* 16 Pantograph */ {.pendulum = true, .cancellable = true, .needsPicture = false},
    /* 17 LEGO bricks */
    {.bricks = true, .showsOwnResult = true, .finishingSteps = false, .cancellable = true},
    /* 18 Ministeck */ {.bricks = true, .showsOwnResult = true, .finishingSteps = false, .cancellable = true},
    /* 19 Goo */ {.goo = true, .finishingSteps = false, .cancellable = true},
    /* 20 Goo pattern */ {.goo = true, .showsOwnResult = true, .finishingSteps = false, .cancellable = true},
    /* 21 Line halftone */ {.cancellable = true},
    /* 22 Pen strokes */ {.cancellable = true},
    /* 23 Truchet tiles */ {.drawnBoard = true, .tileBoard = true, .cancellable = true},
    /* 24 Cubist lines */ {.drawnBoard = true, .tileBoard = true, .cancellable = true},
}};

// The traits of a kind number; a number outside 0..24 reads as kind 0, so no table is read past
// its end.
constexpr const KindTraits& TraitsOf(int kind) {
    return kKindTraits[kind >= 0 && kind < kPatternKindCount ? kind : 0];
}
constexpr const KindTraits& TraitsOf(Kind kind) {
    return TraitsOf(KindIndex(kind));
}

} // namespace tv
