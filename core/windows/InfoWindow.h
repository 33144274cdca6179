/*
 * Lays out the update panel: a row of labels, a progress gauge and two buttons, in a small window
 * that stays on top.
 */
#pragma once
#include "platform/ui/Controls.h"

namespace tv {

// The information and update window (`Form2`); only its update panel is used.
struct InfoWindow : ui::Form {
    InfoWindow() : ui::Form(QStringLiteral("Form2"), QStringLiteral("Tiravox")) {
        setStayOnTop(true);
        setToolWindow(true);
        setSize(514, 293);
        // The gauge's full mark is 100.
        ProgBar.setMaxValue(100);
    }

    // Declared before the controls below because they take its address as their parent, and
    // members are constructed in order of declaration.
    ui::Panel UpdatePanel{"UpdatePanel", this};
    ui::Label ProdLbl{"ProdLbl", &UpdatePanel};
    ui::Label W1Lbl{"W1Lbl", &UpdatePanel};
    ui::Label FileLbl{"FileLbl", &UpdatePanel};
    ui::Label W2Lbl{"W2Lbl", &UpdatePanel};
    ui::Label OldLbl{"OldLbl", &UpdatePanel};
    ui::Label W3Lbl{"W3Lbl", &UpdatePanel};
    ui::Label NewLbl{"NewLbl", &UpdatePanel};
    ui::Label W4Lbl{"W4Lbl", &UpdatePanel};
    ui::Label StatLbl{"StatLbl", &UpdatePanel};
    ui::Label DownLbl{"DownLbl", &UpdatePanel};
    ui::Gauge ProgBar{"ProgBar", &UpdatePanel};
    ui::Button DownBtn{"DownBtn", &UpdatePanel, "Download"};
    ui::Button CancelBtn{"CancelBtn", &UpdatePanel, "Close"};
};

} // namespace tv
