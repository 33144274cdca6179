/*
 * Tries the application service first and shows a warning dialog only when that fails.
 */
#include "core/DesktopOpen.h"

#include "core/App.h"

namespace tv {

bool OpenOrTell(App& app, const QUrl& url) {
    if (app.service.openUrl(url)) return true;
    app.dialogs.warning(QStringLiteral("Could not open %1").arg(url.toDisplayString(QUrl::PreferLocalFile)));
    return false;
}

} // namespace tv
