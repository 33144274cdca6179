/*
 * Walks the panel list once and shows just the first panel, hiding the rest.
 */
#include "core/windows/DockControlPanels.h"

#include "core/App.h"

namespace tv {

void DockControlPanels(App& app) {
    bool first = true;
    for (ui::Panel* panel : app.form1.dockedPanels()) {
        panel->setParent(&app.form3);
        panel->setVisible(first);
        first = false;
    }
}

} // namespace tv
