/*
 * Keeps a table of slider presets, one row per pattern kind, and applies a row to the six sliders
 * of the main window. ApplySliderPresets gets its row through SliderPresetsOf, which also handles
 * kinds outside the list.
 */
#include "core/windows/KindSliderPresets.h"

#include "core/windows/MainWindow.h"

namespace tv {

namespace {

using P = SliderPreset;

// Kinds without a line here keep six empty entries. A shorter list fills the first sliders:
// PinchAndBlow sets P1 and P2 and leaves P3 to P6 empty.
const std::array<SliderPresets, kPatternKindCount> kPresets = [] {
    std::array<SliderPresets, kPatternKindCount> t{};
    auto set = [&t](Kind k, SliderPresets p) { t[KindIndex(k)] = p; };
    set(Kind::PinchAndBlow, {P{-50, 100, 0}, P{0, 100, 50}});
    set(Kind::Circular,
        {P{0, 100, 20}, P{0, 100, 0}, P{-100, 100, 0}, P{-100, 100, 0}, P{0, 100, 0}, P{-50, 50, 0}});
    set(Kind::TwirlingSpiral,
        {P{-100, 100, 0}, P{5, 100, 25}, P{-100, 100, 0}, P{-100, 100, 0}, P{5, 50, 20}, P{0, 10, 0}});
    set(Kind::Hexagons, {P{0, 100, 40}, P{0, 100, 80}, P{-100, 100, 10}});
    set(Kind::HorizontalTube, {P{-100, 100, 0}, P{100, 200, 100}, P{0, 100, 30}});
    set(Kind::VerticalTube, {P{-100, 100, 0}, P{100, 200, 100}, P{0, 100, 30}});
    set(Kind::Spheres, {P{0, 100, 10}, P{0, 100, 0}, P{0, 100, 60}, P{0, 100, 40}});
    set(Kind::SimpleSpheres, {P{0, 100, 20}, P{0, 100, 0}, P{0, 100, 60}});
    set(Kind::Spirograph,
        {P{-100, 100, 90}, P{-100, 100, 65}, P{-100, 100, 25}, P{0, 100, 13}, P{10, 100, 20}, P{0, 100, 0}});
    set(Kind::LineHalftone, {P{5, 50, 10}, P{5, 50, 10}, P{-90, 90, 0}});
    return t;
}();

} // namespace

// A kind below 0 or past the end reads row 0, so the index stays inside the table.
const SliderPresets& SliderPresetsOf(int kind) {
    return kPresets[std::size_t(kind >= 0 && kind < kPatternKindCount ? kind : 0)];
}

void ApplySliderPresets(MainWindow& f, int kind) {
    ui::TrackBar* bars[] = {&f.TrackBarP1, &f.TrackBarP2, &f.TrackBarP3,
                            &f.TrackBarP4, &f.TrackBarP5, &f.TrackBarP6};
    const SliderPresets& presets = SliderPresetsOf(kind);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        // A slider without a preset is left as it is, visibility included; nothing here hides one.
        if (!presets[i]) continue;
        bars[i]->setRange(presets[i]->min, presets[i]->max);
        bars[i]->setPosition(presets[i]->position);
        bars[i]->setVisible(true);
    }
}

} // namespace tv
