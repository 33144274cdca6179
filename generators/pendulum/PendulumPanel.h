#pragma once

#include <functional>

namespace tv {

class App;
namespace ui {
class Control;
class ColorBox;
} // namespace ui

// Start-up: preview scale, first pages of the pendulum tabs, the colour presets.
void InitHarmonograph(App& app);
// Pendulum 1 to 2 and 3 to 4 (frequency, amplitude, phase, damping); neither redraws.
void SyncPenPendulums(App& app);
void SyncPaperPendulums(App& app);

// The value labels beside the pendulum sliders, on a scale of about 0 to 100.
void UpdatePendulumLabels(App& app);
// A harmonograph control changed: labels, pendulum pairs in step, one redraw.
void UpdateGraph(App& app);
// A pantograph or position slider changed: labels and a direct redraw.
void UpdateHarmonicsGraph(App& app);
// "Sync pendulums" or "Sync write disk" clicked: the synchronised tab hides and takes the values.
void SyncDisks(App& app, const ui::Control& sender);
// "I feel lucky": random parameters of the current kind; random(n) gives 0 .. n - 1.
void CreateRandom(App& app, const std::function<int(int)>& random);
// The colour pickers were let go: pen and canvas colours from them (not in " Multi"), a redraw.
void HSVBox1MouseUp(App& app);
// A colour swatch was clicked: the colour dialog, and on confirmation the colour and a redraw.
void ColPenMouseDown(App& app, ui::ColorBox& swatch);

// Binds the pendulum panel's handlers.
void WirePendulumPanel(App& app);

} // namespace tv
