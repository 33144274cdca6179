#pragma once
#include "platform/ui/Controls.h"

namespace tv {

// The splash window (`Splash`) shown during start-up.
struct SplashWindow : ui::Form {
    SplashWindow() : ui::Form(QStringLiteral("Splash"), QString()) {
        setStayOnTop(true);
        setSize(500, 280);
    }

    ui::ImageView Image1{"Image1", this};
    ui::Label Label1{"Label1", this};
    ui::Label Label4{"Label4", this, "High DPI enabled"};
    ui::Label Label3{"Label3", this};
};

} // namespace tv
