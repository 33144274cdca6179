#pragma once

namespace tv {

class App;
namespace ui {
class Control;
}

// Handlers of the smart-grid, broken-glass and pen-stroke panels.

// The four smart-grid sliders: their labels, and the wire frame again when auto-update is on.
void SmartControl(App& app, ui::Control& sender);
// "Submit", and pattern creation of the smart grid: the squares, then their colours.
void SubmitSmartGrid(App& app);
// The broken-glass sliders while they move: the glass ratio, the labels and the outline preview.
void GlassBarChange(App& app);
// A broken-glass slider released or box clicked: the full render when auto-update is on and
// "Wire frame only" is off.
void SizeBarLastChange(App& app);
// The pen-stroke controls: the level cache is dropped by contrast, depth and "Discard the
// colours"; with auto-update on the strokes are drawn and shown.
void UpdateBrushStrokes(App& app, ui::Control& sender);

// Binds the handlers above to their controls.
void WireEffectPanels(App& app);

} // namespace tv
