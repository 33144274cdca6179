/*
 * Builds a borderless white window of fixed size with a picture and three labels, of which one has
 * its text set here.
 */
#pragma once
#include "platform/ui/Controls.h"

namespace tv {

// The splash window (`Splash`) shown during start-up.
struct SplashWindow : ui::Form {
    SplashWindow() : ui::Form(QStringLiteral("Splash"), QString()) {
        setStayOnTop(true);
        setBorder(ui::FormBorder::None);
        setColor(kWhite);
        setSize(500, 280);
        // The labels are members, so they already exist when this body runs.
        for (ui::Label* label : {&Label1, &Label4, &Label3})
            label->setTextColor(kBlack);
    }

    ui::ImageView Image1{"Image1", this};
    ui::Label Label1{"Label1", this};
    ui::Label Label4{"Label4", this, "High DPI enabled"};
    ui::Label Label3{"Label3", this};
};

} // namespace tv
