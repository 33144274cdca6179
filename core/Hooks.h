#pragma once
#include <functional>

namespace tv {

namespace ui {
class Control;
}

// Work of a higher layer that a lower one starts: the higher layer installs the hook at start-up
// (see docs/ARCHITECTURE.md). An empty hook does nothing.
struct Hooks {
    // Pattern creation after a control change, with the control that asked (null for none).
    std::function<void(const ui::Control* sender)> createMosaic;
    // Work that a new source picture starts in other parts of the program.
    std::function<void()> loadHarmonographPicture; // the pendulum kinds' copy of the picture
    std::function<void()> setBasicSize;            // paper and grid size for the new aspect
    std::function<void()> resetGooPicture;         // the goo boards take the new picture
    std::function<void()> eraseKaleidoscope;       // drawing boards of kinds 8 to 10
    std::function<void()> eraseManual;             // drawing board of kind 11
    std::function<void()> createMesh;   // the mesh for the new picture (set-up only before activation)
    std::function<void()> showSizeInfo; // picture and result size in the size label
    std::function<void()> prepareDrawingBoards; // kinds 9 and 10
    // Lays out the goo page's controls the first time the page is shown.
    std::function<void()> layoutGooPanel;
    // The update check; silent shows its window only when a newer version is found.
    std::function<void(bool silent)> showWebUpdate;
    // Ends the message loop.
    std::function<void()> quitApplication;
    // Frees the splash's window once start-up has hidden it.
    std::function<void()> freeSplash;

    // The slider value labels of the mesh kinds (installed by the shell's wiring).
    std::function<void()> updateTrackBarLabels;
    // Asks for the video file and starts the encoder on the prepared script replay or animation
    // recording (installed by the video export).
    std::function<void()> initiateX264;
    // "Animate" with "Record the animation" checked: records the animation into a video.
    std::function<void()> startCurveRecording;
    // Shell work that the key-frame scripts start (installed by the shell's wiring).
    std::function<void(const ui::Control* sender)> selectType; // the pattern list's kind applied
    std::function<void(const ui::Control& button)> changeTab;  // a panel hosted by its button
    std::function<bool()> loadPicture;                           // the source file loaded again
};

} // namespace tv
