/*
 * Builds the video panel's controls as members that each receive a pointer to their parent, so
 * parents are declared before their children, and then sets the buttons' starting state.
 */
#pragma once
#include "platform/ui/Controls.h"

namespace tv::panels {

// The video panel of the tool window: encoder settings and the export buttons.
struct VideoPanelControls {
    explicit VideoPanelControls(ui::Form& form) : form_(&form) {
        // Runs after all member initializers, so the four buttons already exist; every button of
        // the panel starts disabled.
        for (ui::Button* b : {&CreateVideoBtn, &StopBtn, &PauseBtn, &ResumeBtn})
            b->setEnabled(false);
    }

private:
    // Must stay ahead of the controls: members initialise in declaration order, and VideoPanel's
    // initializer reads this pointer.
    ui::Form* form_;

public:
    ui::Panel VideoPanel{"VideoPanel", form_};
    ui::Label Label2{"Label2", &VideoPanel};
    ui::Panel Panel7{"Panel7", &VideoPanel};
    ui::GroupBox EncodeGroup{"EncodeGroup", &VideoPanel};
    ui::Label Label43{"Label43", &EncodeGroup};
    ui::ComboBox VideoSizeBox{"VideoSizeBox", &EncodeGroup};
    ui::Label Label5{"Label5", &EncodeGroup};
    ui::ComboBox BitrateBox{
        "BitrateBox", &EncodeGroup, {"Auto", "100", "250", "500", "750", "1000", "1500", "2000"}, 0};
    ui::Label Label86{"Label86", &EncodeGroup};
    // The last argument is a 0-based index into the list: 3 preselects "30", as 0 preselects
    // "Auto" in BitrateBox.
    ui::ComboBox FramerateBox{"FramerateBox", &EncodeGroup, {"15", "24", "25", "30"}, 3};
    ui::CheckBox CBOpenPlayer{"CBOpenPlayer", &EncodeGroup, true};
    ui::CheckBox TrialRun{"TrialRun", &EncodeGroup, true};
    ui::CheckBox ShowPreview{"ShowPreview", &EncodeGroup, true};
    ui::Button CreateVideoBtn{"CreateVideoBtn", &EncodeGroup, "Create Video"};
    ui::Button PauseBtn{"PauseBtn", &EncodeGroup};
    ui::Button ResumeBtn{"ResumeBtn", &EncodeGroup};
    ui::Button StopBtn{"StopBtn", &EncodeGroup};
    ui::Label PantoProgLbl{"PantoProgLbl", &EncodeGroup};
};

} // namespace tv::panels
