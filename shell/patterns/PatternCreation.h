#pragma once
#include <QString>

namespace tv {

class App;
namespace ui {
class Control;
struct MouseEvent;
}

// The one command that turns the controls into a pattern: re-entry guard, the skip of an
// unchanged mesh, the kind's generator, "Cancel" while long work runs, then preview, fit and
// the automatic save. The sender is the control that asked (null: none); it decides the skip.
void CreateMosaic(App& app, const ui::Control* sender);
// "Cancel": the running generator stops at its next test of AbortRequested.
void AbortCreate(App& app);
// The update button's click: CreateMosaic, or AbortCreate while a run shows "Cancel". A click
// whose press came during a run that has ended by its release does nothing: it was meant for
// "Cancel".
void UpdateButtonClick(App& app);
// The mouse pressed and let go on the update button (the click follows a release inside it).
void UpdateButtonMouseDown(App& app);
void UpdateButtonMouseUp(App& app, const ui::MouseEvent& mouse);

// "Auto-update pattern", its caption and "Wire frame only": whether a full render waits for the
// slider's release.
void SetAutoPatternMode(App& app, const ui::Control* sender);
// A slider moved: its label, and with auto-update and wire frame only a live new wire frame.
void ChangeControlValue(App& app, const ui::Control& sender);
// A slider released: with auto-update and without wire frame only the full render.
void ChangeControlLastValue(App& app, const ui::Control& sender);
// "Glass effect": the sphere options follow it; with auto-update a new render.
void SetglassFX(App& app);
// "Tube shade": the shade slider of the tube kinds shows only while it is on.
void ActivateShade(App& app);
// A broken-glass slider released or box clicked: the full render, only for broken glass.
void GlassControlReleased(App& app);

// The status text of a kind whose generator is not installed in this build, and showing it in
// the status bar.
QString KindNotAvailableText();
void ShowKindNotAvailable(App& app);

// Where the automatic save writes: "Result.jpg" in the pictures folder; empty when that folder
// is not known.
QString AutomaticSavePath(const App& app);

} // namespace tv
