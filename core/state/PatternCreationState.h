#pragma once
#include "core/PatternKinds.h"

#include <QString>
#include <array>
#include <functional>

namespace tv {

namespace ui {
class Control;
}

// The work that pattern creation dispatches to. The shell installs the real generators at
// start-up; an empty entry means the kind's generator is not part of the program yet. Tests put
// recorders in their place.
struct PatternGenerators {
    static constexpr int kKinds = 25;
    // The generator of a kind that has one of its own (11 to 14, 17, 18, 20 to 24).
    std::array<std::function<void()>, kKinds> generate;
    // The mesh kinds 0 to 8: the mesh stage (false when refused) and the mosaic renderer.
    std::array<std::function<bool()>, kKinds> createMesh;
    std::function<void()> renderMosaic;
    // Kinds 9, 10, 11, 14, 23 and 24: the drawn or tiled board becomes the result.
    std::function<void()> submitBoard;
    // Kinds 15 and 16: the enlarged pendulum drawing, and the redraw of its preview.
    std::function<void()> renderEnlargedCurve;
    std::function<void()> updatePendulumGraph;
    // Set-up that a kind's own panel does when the kind is selected (the spirograph of kind 8,
    // the brick library of 17 and 18, the goo parameters of 19 and 20).
    std::array<std::function<void()>, kKinds> selectKind;
    // The pattern picture of the drawing boards placed again for a new grid size.
    std::function<void()> placePatternOnBoard;

    // Whether the work that makes the kind's pattern is installed.
    bool installedFor(int kind) const;
};

inline bool PatternGenerators::installedFor(int kind) const {
    if (kind < 0 || kind >= kKinds) return false;
    const std::size_t k = std::size_t(kind);
    const KindTraits& t = TraitsOf(kind);
    if (t.mesh) return bool(createMesh[k]);
    if (t.pendulum) return bool(renderEnlargedCurve);
    if (Kind(kind) == Kind::Goo) return bool(selectKind[k]); // the goo warp works in its own panel
    if (t.drawnBoard) {
        // The drawing boards are submitted as they are; the others generate their board first.
        const bool drawnByHand = Kind(kind) == Kind::Kaleidoscope || Kind(kind) == Kind::FreeDrawing;
        return bool(submitBoard) && (drawnByHand || bool(generate[k]));
    }
    return bool(generate[k]);
}

// State of the pattern kind selection and of pattern creation.
struct PatternCreationState {
    // Not (auto-update on and wire frame only on): a full render waits for the slider's release.
    bool UpdateOnRelease = false;
    // The update button's action is AbortCreate (a run is showing "Cancel").
    bool UpdateButtonAborts = false;
    // The mouse went down on the update button while a run was going: the click it ends may
    // cancel that run but never starts another.
    bool UpdatePressInRun = false;
    int AppliedKind = 0;       // the kind that SelectType last applied
    QString PatternPanelTitle; // caption of the tool window while it hosts the pattern panel
    // A paper or mesh size change that arrived while a pattern was being created; it is applied
    // when the run has unwound.
    bool SizeChangePending = false;
    const ui::Control* PendingSizeSender = nullptr;

    PatternGenerators generators;
};

// The tool window's panel bookkeeping.
struct ToolPanelState {
    int HostedPanel = 0;                   // 0 PatternPanel .. 7 ExtrPanel
    const void* LastPanelSender = nullptr; // the control or menu entry whose click last hosted a panel
};

} // namespace tv
