#pragma once
#include "platform/ui/Controls.h"
#include "platform/ui/HtmlView.h"

namespace tv {

// The floating help window (`HelpForm`) with the help text viewer, which runs no script.
struct HelpWindow : ui::Form {
    HelpWindow() : ui::Form(QStringLiteral("HelpForm"), QString()) {
        setStayOnTop(true);
        setToolWindow(true);
    }

    ui::HtmlView HelpBrowser{"HelpBrowser", this};
};

} // namespace tv
