#pragma once
#include "core/PatternKinds.h"

#include <array>
#include <optional>

namespace tv {

struct MainWindow;

// The range and start position that choosing a kind gives one of the six parameter sliders.
struct SliderPreset {
    int min;
    int max;
    int position;
};
using SliderPresets = std::array<std::optional<SliderPreset>, 6>;

// The window design's slider presets of a kind; a slider without a preset keeps its range and
// position. Kinds with panels of their own have none.
const SliderPresets& SliderPresetsOf(int kind);

// Gives the sliders of the main window the presets of the kind and shows them.
void ApplySliderPresets(MainWindow& f, int kind);

} // namespace tv
