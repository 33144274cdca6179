#pragma once
#include "platform/ui/Controls.h"

namespace tv {

// The floating tool window (`Form3`) that hosts one control panel of the main window at a time.
struct ToolWindow : ui::Form {
    ToolWindow() : ui::Form(QStringLiteral("Form3"), QString()) {
        setStayOnTop(true);
        setToolWindow(true);
        setSize(527, 410);
        reportClientSize(527, 410);
    }
};

} // namespace tv
