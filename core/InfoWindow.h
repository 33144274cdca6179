#pragma once
#include "platform/ui/Controls.h"

namespace tv {

// The information and update window.
struct InfoWindow : ui::Form {
    InfoWindow() : ui::Form(QStringLiteral("Form2"), QStringLiteral("")) {}
};

} // namespace tv
