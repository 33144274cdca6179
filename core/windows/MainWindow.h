#pragma once
#include "core/panels/ExtractPanel.h"
#include "core/panels/GooPanels.h"
#include "core/panels/HarmPanel.h"
#include "core/panels/MainFrame.h"
#include "core/panels/PatternPanel.h"
#include "core/panels/SettingsPanel.h"
#include "core/panels/VideoPanel.h"
#include "platform/ui/Controls.h"

namespace tv {

// The main window (`Form1`): its controls are the parameter store. The control panels are
// declared here, so every control is `form1.<Name>`, and are docked into the tool window after
// all windows exist (DockControlPanels).
struct MainWindow : ui::Form,
                    panels::MainFrame,
                    panels::PatternPanelControls,
                    panels::SettingsPanelControls,
                    panels::VideoPanelControls,
                    panels::HarmPanelControls,
                    panels::GooPanelControls,
                    panels::ExtractPanelControls {
    MainWindow()
        // Each panel base gets the form base, which is complete by then.
        : ui::Form(QStringLiteral("Form1"), QStringLiteral("Tiravox 4.1")),
          MainFrame(static_cast<ui::Form&>(*this)), PatternPanelControls(static_cast<ui::Form&>(*this)),
          SettingsPanelControls(static_cast<ui::Form&>(*this)),
          VideoPanelControls(static_cast<ui::Form&>(*this)), HarmPanelControls(static_cast<ui::Form&>(*this)),
          GooPanelControls(static_cast<ui::Form&>(*this)),
          ExtractPanelControls(static_cast<ui::Form&>(*this)) {
        setMenuBar(&MainMenu);
        setSize(1280, 800);
    }

    // The docked panels of the tool window, in the order of its panel numbers.
    std::vector<ui::Panel*> dockedPanels() {
        return {&PatternPanel, &SettingsPanel, &VideoPanel, &TextPanel,
                &HarmPanel,    &GooPanel,      &GooPanel2,  &ExtrPanel};
    }
};

} // namespace tv
