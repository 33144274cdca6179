#pragma once
#include "core/Numbers.h"
#include "core/state/EngineState.h"

namespace tv {

// A pixel constant of the interface at the main window's scale: Round(x * DpiScale).
inline int ScaleByDpi(const EngineState& state, int x) {
    return Round(x * state.DpiScale);
}
inline int ScaleByDpiF(const EngineState& state, double x) {
    return Round(x * state.DpiScale);
}

} // namespace tv
