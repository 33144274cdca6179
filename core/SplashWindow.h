#pragma once
#include "platform/ui/Controls.h"

namespace tv {

// The splash window.
struct SplashWindow : ui::Form {
    SplashWindow() : ui::Form(QStringLiteral("Splash"), QStringLiteral("")) {}
};

} // namespace tv
