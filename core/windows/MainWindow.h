#pragma once
#include <memory>

#include "core/panels/ExtractPanel.h"
#include "core/panels/GooPanels.h"
#include "core/panels/MainFrame.h"
#include "core/panels/PatternPanel.h"
#include "core/panels/SettingsPanel.h"
#include "core/panels/VideoPanel.h"
#include "platform/ui/Controls.h"

namespace tv {

namespace panels {
struct HarmPanelControls;
}

// Owns the harmonograph panel's controls, made and destroyed in MainWindow.cpp: only the files
// that reach them through harm() include core/panels/HarmPanel.h, so a change to that header
// rebuilds those files rather than every file that includes the program state. A base of the main
// window, so that the panels are still made in the order of the tool window's panels.
class HarmPanelOwner {
public:
    panels::HarmPanelControls& harm() { return *harm_; }
    const panels::HarmPanelControls& harm() const { return *harm_; }

protected:
    explicit HarmPanelOwner(ui::Form& form);
    ~HarmPanelOwner();

private:
    std::unique_ptr<panels::HarmPanelControls> harm_;
};

// The main window (`Form1`): its controls are the parameter store. The control panels are
// declared here, so every control is `form1.<Name>` (the harmonograph panel's `form1.harm().<Name>`),
// and are docked into the tool window after all windows exist (DockControlPanels).
struct MainWindow : ui::Form,
                    panels::MainFrame,
                    panels::PatternPanelControls,
                    panels::SettingsPanelControls,
                    panels::VideoPanelControls,
                    HarmPanelOwner,
                    panels::GooPanelControls,
                    panels::ExtractPanelControls {
    MainWindow()
        // Each panel base gets the form base, which is complete by then.
        : ui::Form(QStringLiteral("Form1"), QStringLiteral("Tiravox 4.1")),
          MainFrame(static_cast<ui::Form&>(*this)), PatternPanelControls(static_cast<ui::Form&>(*this)),
          SettingsPanelControls(static_cast<ui::Form&>(*this)),
          VideoPanelControls(static_cast<ui::Form&>(*this)), HarmPanelOwner(static_cast<ui::Form&>(*this)),
          GooPanelControls(static_cast<ui::Form&>(*this)),
          ExtractPanelControls(static_cast<ui::Form&>(*this)) {
        setMenuBar(&MainMenu);
        setSize(1280, 800);
    }

    // The docked panels of the tool window, in the order of its panel numbers.
    std::vector<ui::Panel*> dockedPanels();
};

} // namespace tv
