#pragma once
#include "core/state/GooState.h"
#include "platform/graphics/VectorMap.h"
#include "platform/ui/Controls.h"

namespace tv {

class App;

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
};

GooControls GooControlsOf(App& app, int instance);
GooInstance& GooInstanceOf(GooState& goo, int instance);
// The instance a control of the goo panels belongs to: 2 for the goo pattern's panel and its
// view, 1 for everything else.
int GooInstanceOfControl(App& app, const ui::Control* control);
// The view's scale (instance 2 is always shown at 1).
double GooViewScale(App& app, int instance);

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

// Brush maps sized to the size bar and rebuilt, outline radius and preview updated.
void UpdateGooBrush(App& app, int instance);
// The instance's brush settings from its bars, labels updated, brush rebuilt.
void GooParamChange(App& app, int instance);
// Mode and direction from the instance's radio buttons, parameter controls, brush rebuilt.
void SelectGooWarpMode(App& app, int instance);
// Outline centred and sized for the size bar's value (the maps change on release).
void GooBrushSizeChange(App& app, int instance);

// The instance's view shows its bitmap again (all of it, or only rect).
void ShowGooView(App& app, int instance, QRect rect = {});

// Mouse on a goo view: a press pushes an undo snapshot and starts a stroke, a move with the left
// or right button held applies the brush.
void GooStrokeStart(App& app, int instance, const ui::MouseEvent& mouse);
void GooStrokeStep(App& app, int instance, const ui::MouseEvent& mouse);

// Pushes an undo snapshot; its file is written while the stroke goes on.
void SaveGooUndo(App& app, int instance);
// The mouse is released: a snapshot that could not be written is told now when its write has
// ended.
void GooStrokeEnd(App& app, int instance);
// Snapshots still being written are stopped (the program closes; the temp folder is emptied).
void StopGooUndoWrites(App& app);
void ReverseGoo(App& app, int instance);
void ResetGoo(App& app, int instance);

} // namespace tv
