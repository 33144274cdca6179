#pragma once
#include <QPoint>

namespace tv {

class App;
namespace ui {
class Control;
class ImageView;
struct MouseEvent;
} // namespace ui

// The board pixel under the mouse: the view's position mapped through its zoom and scroll.
QPoint BoardPointUnderMouse(const ui::ImageView& view, const ui::MouseEvent& mouse);

// Kaleidoscope and free-drawing board (DrawImg).
void ImageMouseDown(App& app, const ui::MouseEvent& mouse);
void ImageMouseMove(App& app, const ui::MouseEvent& mouse);
void ImageMouseUp(App& app);
// Manual board (ManuImg).
void ManualMouseDown(App& app, const ui::MouseEvent& mouse);
void ManualMouseMove(App& app, const ui::MouseEvent& mouse);
void ManualMouseUp(App& app);

void EraseKaleidoscope(App& app);
void EraseManual(App& app);
// The picture-area guide after a click of one of the two "Show picture area" boxes (each acts
// on its own state); null: the box of the current kind.
void CreatePictureArea(App& app, const ui::Control* sender);
// The drawn or tiled board becomes ResultBmp and its cells.
void SubmitkaleBitmap(App& app);
void FreeDensBarChange(App& app);
void OpenPatternImage(App& app);
void LoadFreemask(App& app);
void SaveDrawnLines(App& app);

// The drawn points again as the current stroke, replayed on TileBmp with the current mirrors
// (a restored project's kaleidoscope).
void ReplayDrawnPoints(App& app);

// Connects the handlers and installs the board generators and hooks.
void WireDrawingBoards(App& app);

} // namespace tv
