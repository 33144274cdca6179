#include "shell/pictures/ForceAspectRatio.h"

#include "core/App.h"

namespace tv {

void ForceAspectRatio(App& app) {
    ui::CheckBox& box = app.form1.CBForceAspectRatio;
    if (box.checked()) return;
    if (!app.dialogs.confirm(app.texts.variable(65) + QLatin1Char('\r') + app.texts.variable(66)))
        box.setChecked(true);
}

} // namespace tv
