/*
 * Builds the pattern extractor's controls as a tree, from the form through panel and group box to
 * the single controls, with start values given at each declaration. Members are created in
 * declaration order, so a parent must stand above its children. The constructor body runs last and
 * sets what the declarations leave open.
 */
#pragma once
#include "platform/ui/Controls.h"

namespace tv::panels {

// The pattern extractor panel of the tool window.
struct ExtractPanelControls {
    explicit ExtractPanelControls(ui::Form& form) : form_(&form) {
        CBGrayscale.setCaption("Save as grayscale");
        CBAutoCorrect.setCaption("Automatic corrections");
        CBOutline.setCaption("Outlines from areas");
        CBStartFreeDraw.setCaption("Start 'Free Draw' mode");
        // Creating a pattern starts out disabled; extracting is not held back here.
        CreateNewPatBtn.setEnabled(false);
    }

private:
    // Must stay above the controls: ExtrPanel's initializer reads it, and would otherwise read it
    // before it is set.
    ui::Form* form_;

public:
    ui::Panel ExtrPanel{"ExtrPanel", form_, "Pattern extractor"};
    ui::GroupBox ExtractGroup{"ExtractGroup", &ExtrPanel, "Pattern extractor"};
    ui::ImageView OrigImg{"OrigImg", &ExtractGroup};
    ui::ImageView PattImg{"PattImg", &ExtractGroup};
    ui::Label ExtractLbl5{"ExtractLbl5", &ExtractGroup};
    ui::TrackBar AccBar{"AccBar", &ExtractGroup, 0, 10, 5};
    // Repeats AccBar's start value as text, so the two change together; ScopeBar's 95 appears as
    // "95%" in the same way.
    ui::Label ExtractLbl1{"ExtractLbl1", &ExtractGroup, "5"};
    ui::Label ExtractLbl2{"ExtractLbl2", &ExtractGroup, "Scope"};
    ui::TrackBar ScopeBar{"ScopeBar", &ExtractGroup, 0, 100, 95};
    ui::Label ExtractLbl3{"ExtractLbl3", &ExtractGroup, "95%"};
    ui::Label ExtractLbl6{"ExtractLbl6", &ExtractGroup, "Amount of tiles (horz)"};
    ui::TrackBar ExtractAmountBar{"ExtractAmountBar", &ExtractGroup, 1, 50, 8};
    ui::Label ExtractLbl7{"ExtractLbl7", &ExtractGroup, "8"};
    ui::CheckBox CBGrayscale{"CBGrayscale", &ExtractGroup, true};
    ui::CheckBox CBAutoCorrect{"CBAutoCorrect", &ExtractGroup, true};
    ui::CheckBox CBOutline{"CBOutline", &ExtractGroup, false};
    ui::CheckBox CBStartFreeDraw{"CBStartFreeDraw", &ExtractGroup, false};
    ui::Label ExtractLbl4{"ExtractLbl4", &ExtractGroup, "Extracted pattern size:"};
    ui::Button OpenRawPatBtn{"OpenRawPatBtn", &ExtractGroup, "Open file"};
    ui::Button ExtractPatBtn{"ExtractPatBtn", &ExtractGroup, "Extract"};
    ui::Button CreateNewPatBtn{"CreateNewPatBtn", &ExtractGroup, "Create pattern"};
};

} // namespace tv::panels
