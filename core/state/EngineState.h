#pragma once
#include "core/state/RenderWork.h"

#include <array>

namespace tv {

// State of the pattern engine's application helpers.
struct EngineState {
    // The 13 slider values at the end of the last pattern creation run, in the order
    // TrackBarP1..TrackBarP6, BlendBar, ClipBar, CellSizeBar, NestBar, AmountBar, AccuBar, RimBar.
    std::array<int, 13> ParameterSnapshot{};
    // Zoom in percent that fits the result into the view, as last computed.
    float FitZoom = 100.0f;
    // Scale of the interface's pixel constants; Qt works in logical pixels, so 1.
    double DpiScale = 1.0;
    // The renderer's kept source and work buffers.
    RenderWork render;
};

} // namespace tv
