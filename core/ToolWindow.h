#pragma once
#include "platform/ui/Controls.h"

namespace tv {

// The floating tool window that hosts the control panels.
struct ToolWindow : ui::Form {
    ToolWindow() : ui::Form(QStringLiteral("Form3"), QStringLiteral("")) {}
};

} // namespace tv
