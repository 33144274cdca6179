#pragma once

namespace tv {

// The program-wide flags of the run.
struct ProgramFlags {
    bool FormCreated = false;
    bool FormActivated = false;
    bool Busy = false;     // re-entrancy guard while a pattern is created or code sets controls
    bool Creating = false; // a pattern creation run is in progress
    bool PictureLoaded = false;
    bool MaskLoaded = false;
    bool TextSource = false;
    bool AbortRequested = false; // set by "Cancel"; long work stops when it sees it
    bool EncodingScript = false; // key frames are loaded, shown or encoded
    bool Simulating = false;
    bool RecordingAnimation = false;
    bool Animating = false;
    bool CurveRedrawLock = false;
    bool RenderingOutput = false;
    bool Stroking = false;
    bool StrokeContinues = false;
    bool PenCacheReady = false;
    bool SavedWireFrame = false;
    bool PictureFromList = false;
    bool PictureUnusedLayer = false;
    bool HelpShown = false;
    bool ViewerDragging = false;  // the result view is being panned with the mouse
    bool GooPanelLaidOut = false; // the goo page's controls have been laid out once
};

} // namespace tv
