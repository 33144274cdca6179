#pragma once
#include "platform/graphics/Color.h"

#include <QString>
#include <array>
#include <functional>

namespace tv {

class App;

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
};

// What the mesh stage and the renderer show while they work. Every part may be empty; the
// adapter binds them to the main window. Status texts go by their number in the Variables table.
struct MeshDisplay {
    std::function<void(int variableText)> status;
    std::function<void(int max)> gaugeShow; // maximum, then shown
    std::function<void(int position)> gaugePosition;
    std::function<void()> gaugeHide;              // position 0, hidden
    std::function<void(int cellCount)> cellCount; // Label13 of the twirl
    std::function<void(const QString&)> log;      // the hidden log memo
    std::function<void(const QString&)> coverage; // LabelP2 of the sphere kinds

    void showStatus(int n) const {
        if (status) status(n);
    }
    void showGauge(int max) const {
        if (gaugeShow) gaugeShow(max);
    }
    void setGauge(int position) const {
        if (gaugePosition) gaugePosition(position);
    }
    void hideGauge() const {
        if (gaugeHide) gaugeHide();
    }
    void showCellCount(int n) const {
        if (cellCount) cellCount(n);
    }
    void append(const QString& line) const {
        if (log) log(line);
    }
    void showCoverage(const QString& caption) const {
        if (coverage) coverage(caption);
    }
};

} // namespace tv
