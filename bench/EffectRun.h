#pragma once
// The engine's own work for the kinds the Effect benchmarks time, called as pattern creation calls
// it (no finishing steps, no view of its own): kinds 12, 13, 21 and 22 run their generator, the
// spheres (6) make their mesh and then render it.
#include "core/App.h"
#include "engine/effects/BrokenGlassControls.h"
#include "engine/effects/LineHalftoneControls.h"
#include "engine/effects/PenStrokesControls.h"
#include "engine/mesh/MeshControls.h"
#include "shell/patterns/EffectPanels.h"

namespace bench {

inline void runEffect(tv::App& app, int kind) {
    switch (tv::Kind(kind)) {
    case tv::Kind::Spheres:
        if (tv::CreateMesh(app)) tv::RenderMosaic(app);
        break;
    case tv::Kind::SmartMesh:
        tv::SubmitSmartGrid(app);
        break;
    case tv::Kind::BrokenGlass:
        tv::CreateBrokenGlass(app);
        break;
    case tv::Kind::LineHalftone:
        tv::CreateLineHalftone(app);
        break;
    case tv::Kind::PenStrokes:
        app.flags.PenCacheReady = false; // a new picture or new levels each time
        tv::CreatePenStrokes(app);
        break;
    default:
        break;
    }
}

} // namespace bench
