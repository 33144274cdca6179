#include "core/windows/MainWindow.h"

#include "core/panels/HarmPanel.h"

namespace tv {

HarmPanelOwner::HarmPanelOwner(ui::Form& form) : harm_(std::make_unique<panels::HarmPanelControls>(form)) {}

HarmPanelOwner::~HarmPanelOwner() = default;

std::vector<ui::Panel*> MainWindow::dockedPanels() {
    return {&PatternPanel,     &SettingsPanel, &VideoPanel, &TextPanel,
            &harm().HarmPanel, &GooPanel,      &GooPanel2,  &ExtrPanel};
}

} // namespace tv
