#pragma once
#include "platform/ui/Controls.h"

namespace tv {

// The floating help window.
struct HelpWindow : ui::Form {
    HelpWindow() : ui::Form(QStringLiteral("HelpForm"), QStringLiteral("")) {}
};

} // namespace tv
