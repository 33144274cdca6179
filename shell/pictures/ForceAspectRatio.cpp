/*
 * Acts on the box's state after the click; a checked box returns at once, so restoring the check
 * mark cannot ask twice.
 */
#include "shell/pictures/ForceAspectRatio.h"
#include "core/TextKeys.h"

#include "core/App.h"

namespace tv {

void ForceAspectRatio(App& app) {
    ui::CheckBox& box = app.form1.CBForceAspectRatio;
    if (box.checked()) return;
    if (!app.dialogs.confirm(app.texts.variable(keys::AllowsDistortion) + QLatin1Char('\r') +
                             app.texts.variable(keys::SureToDisable)))
        box.setChecked(true);
}

} // namespace tv
