#pragma once
#include "engine/progress/Progress.h"
#include "platform/graphics/Color.h"

#include <QString>
#include <array>

namespace tv {

// The controls of the tube shade.
struct TubeShadeSettings {
    int kind = 4; // 4 shades along y, 5 along x
    int p1 = 0, p2 = 100, p3 = 30;
    int p1Span = 200;      // TrackBarP1 maximum - minimum
    bool meshOnly = false; // CBMeshOnly: no margin
};

// The controls that the mesh stage reads, taken from the main window by ReadMeshSettings.
struct MeshSettings {
    int kind = 0;                           // PatternKind
    std::array<int, 6> p{0, 0, 0, 0, 0, 0}; // TrackBarP1..P6 positions
    int lineWidth = 1;                      // LineSpin
    float colorMode = 2.0f;                 // ColorSpin: marker colour mode
    bool keepShape = false;                 // KeepShape
    bool applyShade = false;                // ApplyShade ("Tube shade")
    int videoSizeItem = 0;                  // VideoSizeBox item index
    int p1Span = 200;                       // TrackBarP1 maximum - minimum (tubes: -100..100)
    int p5Max = 100;                        // TrackBarP5 maximum (spirograph angle step)
    // What the render after the build adds to the memory it needs.
    bool renderMaskOrBlend = false; // Blending, or CBApplymask with a mask loaded
    bool renderGlass = false;       // GlassFX
    TubeShadeSettings tubeShade;
};

// The controls of the finishing steps.
struct FinishSettings {
    bool blending = false;  // Blending ("Degree source blend")
    int blendWeight = 50;   // BlendBar, out of 255
    bool clipEdges = true;  // Edges ("Clip blend edges")
    int clipBar = 25;       // ClipBar, thousandths of the source's shorter side
    bool autoAlias = false; // AutoAlias
    bool applyMask = false; // CBApplymask
    int rimBar = 4;         // RimBar, 150ths of the result's width
};

// The controls that the mosaic renderer reads.
struct RenderSettings {
    int kind = 0;
    float colorMode = 2.0f;         // ColorSpin
    bool forceAspect = true;        // CBForceAspectRatio
    bool glassFx = false;           // GlassFX
    bool transparentSpheres = true; // RBSphereOption1 (else RBSphereOption2, coloured spheres)
    bool sphereOutline = false;     // CBSphereOutline
    Color meshColor = kBlack;       // fill colour of GridShape
    bool showGrid = false;          // GridShow
    bool skipCentre = false;        // CBSkipCenter
    bool applyShade = false;        // ApplyShade
    QString glassFile;              // GlassFxFileName
    FinishSettings finish;
    TubeShadeSettings tubeShade;
};

} // namespace tv
