#pragma once
#include "core/state/GooState.h"
#include "platform/graphics/vectormap/VectorMap.h"
#include "platform/ui/Controls.h"

namespace tv {

class App;
struct LanguageTables;

// The controls of one goo instance (1: the picture of kind 19, 2: the grid of kind 20).
struct GooControls {
    ui::ImageView& view;
    ui::TrackBar& size;
    ui::Label& sizeLabel;
    ui::TrackBar& pressure;
    ui::Label& pressureLabel;
    ui::TrackBar& pinch;
    ui::Label& pinchLabel;
    ui::TrackBar& feather;
    ui::Label& featherLabel;
    ui::Label& paramCaption;
    ui::TrackBar& param;
    ui::Label& paramLabel;
    ui::RadioButton& warp;
    ui::RadioButton& zoom;
    ui::RadioButton& twirl;
    ui::RadioButton& flower;
    ui::RadioButton& left;
    ui::RadioButton& right;
    ui::ImageView& preview;
    int previewSide;
    ui::Button& reverse;
    QString undoStem;
    RemapSampler sampler;
    bool zoomed; // the view zooms (instance 1); instance 2 is always shown at scale 1
    // The view's scale.
    double scale() const { return zoomed ? view.zoom() / 100.0 : 1.0; }
};

GooControls GooControlsOf(App& app, int instance);
GooInstance& GooInstanceOf(GooState& goo, int instance);
// The instance a control of the goo panels belongs to: 2 for the goo pattern's panel and its
// view, 1 for everything else.
int GooInstanceOfControl(App& app, const ui::Control* control);

// Connects the goo panels, the goo board's zoom and scroll bars and the two goo views to their
// handlers, and installs the goo hooks and the kind set-up of kinds 19 and 20. Every handler
// that exists for both instances serves the instance whose control sent the event.
void WireGooPanel(App& app);

// The grid instance (the goo pattern's), set up when that kind is first chosen or made or its
// panel first shown: until then its grid and brushes hold no memory.
void InitGooMesh(App& app);
void PrepareGooMesh(App& app);
// Sets instance 1 up; its picture is made from the source picture when the goo page is shown
// (at once when it is), as after ResetGooPicture.
void InitGoo(App& app);
// Makes instance 1's picture if it waits for the goo page and the page is shown.
void ShowPendingGooPicture(App& app);
// Instance 1 takes the current picture; its warp is discarded.
void ResetGooPicture(App& app);
// Snapshots still being written are stopped (the program closes; the temp folder is emptied).
void StopGooUndoWrites(App& app);

// The view shows the instance's bitmap again (all of it, or only rect).
void ShowGooView(const GooInstance& goo, ui::ImageView& view, QRect rect = {});
// Brush maps sized to the size bar and rebuilt, outline radius and preview updated.
void UpdateGooBrush(GooInstance& goo, const GooControls& c);
// The instance's brush settings from its bars, labels updated, brush rebuilt.
void GooParamChange(GooInstance& goo, const GooControls& c);
// Mode and direction from the instance's radio buttons, parameter controls, brush rebuilt.
void SelectGooWarpMode(GooInstance& goo, const GooControls& c, const LanguageTables& texts);
// Outline centred and sized for the size bar's value (the maps change on release).
void GooBrushSizeChange(const GooControls& c);

// Mouse on a goo view: a press pushes an undo snapshot and starts a stroke, a move with the left
// or right button held applies the brush, the release tells of a snapshot that could not be
// written once its write has ended.
void GooStrokeStart(App& app, int instance, const ui::MouseEvent& mouse);
void GooStrokeStep(GooInstance& goo, const GooControls& c, const ui::MouseEvent& mouse);
void GooStrokeEnd(App& app, int instance);

void ReverseGoo(App& app, int instance);
void ResetGoo(GooInstance& goo, const GooControls& c);

} // namespace tv
