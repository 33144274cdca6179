/*
 * Defines the constructor and destructor of OwnedPanel where the control types are complete, which
 * the unique_ptr needs to delete them.
 */
#include "core/windows/MainWindow.h"

#include "core/panels/ExtractPanel.h"
#include "core/panels/GooPanels.h"
#include "core/panels/HarmPanel.h"

namespace tv {

template <class Controls>
OwnedPanel<Controls>::OwnedPanel(ui::Form& form) : controls_(std::make_unique<Controls>(form)) {}

template <class Controls> OwnedPanel<Controls>::~OwnedPanel() = default;

// Each owned panel needs its instantiation here; without it the files that include only the header
// fail to link.
template class OwnedPanel<panels::HarmPanelControls>;
template class OwnedPanel<panels::GooPanelControls>;
template class OwnedPanel<panels::ExtractPanelControls>;

std::vector<ui::Panel*> MainWindow::dockedPanels() {
    return {&PatternPanel,     &SettingsPanel,  &VideoPanel,      &TextPanel,
            &harm().HarmPanel, &goo().GooPanel, &goo().GooPanel2, &extract().ExtrPanel};
}

} // namespace tv
