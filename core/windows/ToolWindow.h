#pragma once
#include "platform/ui/Controls.h"

namespace tv {

// The floating tool window (`Form3`) that hosts one control panel of the main window at a time.
struct ToolWindow : ui::Form {
    ToolWindow() : ui::Form(QStringLiteral("Form3"), QString()) {
        setStayOnTop(true);
        setToolWindow(true);
        setSize(kDesignClientWidth, kDesignClientHeight);
        reportClientSize(kDesignClientWidth, kDesignClientHeight);
    }

    // Every hosted panel gets this client size; the window grows where a panel needs more room.
    static constexpr int kDesignClientWidth = 527;
    static constexpr int kDesignClientHeight = 410;

    // A page control changed its tab: the mouse-down that follows only clears this.
    bool TabJustChanged = false;
    // The zoom routine is running (setting the zoom slider calls it again).
    bool ZoomBusy = false;
    // Mouse position and view offsets of the result view when panning began.
    int PanStartX = 0;
    int PanStartY = 0;
    int PanViewX = 0;
    int PanViewY = 0;
};

} // namespace tv
