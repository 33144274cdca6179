#pragma once
#include <memory>

#include "core/panels/MainFrame.h"
#include "core/panels/PatternPanel.h"
#include "core/panels/SettingsPanel.h"
#include "core/panels/VideoPanel.h"
#include "platform/ui/Controls.h"

namespace tv {

namespace panels {
struct ExtractPanelControls;
struct GooPanelControls;
struct HarmPanelControls;
} // namespace panels

// Owns one panel's controls, made and destroyed in MainWindow.cpp: only the files that reach them
// include the panel's header, so a change to it rebuilds those files rather than every file that
// includes the program state. A base of the main window, so that the panels are still made in
// the order of the tool window's panels.
template <class Controls> class OwnedPanel {
protected:
    explicit OwnedPanel(ui::Form& form);
    ~OwnedPanel();
    Controls& controls() { return *controls_; }
    const Controls& controls() const { return *controls_; }

private:
    std::unique_ptr<Controls> controls_;
};

// The main window (`Form1`): its controls are the parameter store. The control panels are
// declared here, so every control is `form1.<Name>`, except those of the panels the window owns
// through a pointer (`form1.harm().<Name>`, `form1.goo().<Name>`, `form1.extract().<Name>`),
// and are docked into the tool window after all windows exist (DockControlPanels).
struct MainWindow : ui::Form,
                    panels::MainFrame,
                    panels::PatternPanelControls,
                    panels::SettingsPanelControls,
                    panels::VideoPanelControls,
                    OwnedPanel<panels::HarmPanelControls>,
                    OwnedPanel<panels::GooPanelControls>,
                    OwnedPanel<panels::ExtractPanelControls> {
    MainWindow()
        // Each panel base gets the form base, which is complete by then.
        : ui::Form(QStringLiteral("Form1"), QStringLiteral("Tiravox 4.1")),
          MainFrame(static_cast<ui::Form&>(*this)), PatternPanelControls(static_cast<ui::Form&>(*this)),
          SettingsPanelControls(static_cast<ui::Form&>(*this)),
          VideoPanelControls(static_cast<ui::Form&>(*this)), OwnedPanel<panels::HarmPanelControls>(
                                                                 static_cast<ui::Form&>(*this)),
          OwnedPanel<panels::GooPanelControls>(static_cast<ui::Form&>(*this)),
          OwnedPanel<panels::ExtractPanelControls>(static_cast<ui::Form&>(*this)) {
        setMenuBar(&MainMenu);
        setSize(1280, 800);
    }

    // The pendulum panel (core/panels/HarmPanel.h), the two goo panels (GooPanels.h) and the
    // pattern extractor panel (ExtractPanel.h).
    panels::HarmPanelControls& harm() { return OwnedPanel<panels::HarmPanelControls>::controls(); }
    const panels::HarmPanelControls& harm() const {
        return OwnedPanel<panels::HarmPanelControls>::controls();
    }
    panels::GooPanelControls& goo() { return OwnedPanel<panels::GooPanelControls>::controls(); }
    const panels::GooPanelControls& goo() const { return OwnedPanel<panels::GooPanelControls>::controls(); }
    panels::ExtractPanelControls& extract() { return OwnedPanel<panels::ExtractPanelControls>::controls(); }
    const panels::ExtractPanelControls& extract() const {
        return OwnedPanel<panels::ExtractPanelControls>::controls();
    }

    // The docked panels of the tool window, in the order of its panel numbers.
    std::vector<ui::Panel*> dockedPanels();
};

} // namespace tv
