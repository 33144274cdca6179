/*
 * Applies the visual style named in the settings file at start-up, and later the one picked in the
 * style list. SetStyle also passes the new button-face colour on to the views and lists;
 * ApplyStartupStyle leaves those colours alone.
 */
#include "shell/startup/VisualStyle.h"

#include "core/App.h"
#include "platform/io/IniFile.h"
#include "shell/startup/Settings.h"

#include <QFileInfo>

namespace tv {

namespace {

void reportUnknownStyle(App& app, const QString& name) {
    app.dialogs.error(QStringLiteral("The visual style \"%1\" is not available.").arg(name));
}

} // namespace

void ApplyStartupStyle(App& app) {
    const QString file = app.folders.settingsFile();
    const QString fallback = QString::fromLatin1(ui::StyleRegistry::kDefaultStyle);
    if (!QFileInfo::exists(file)) {
        app.styles.apply(fallback);
        return;
    }
    // A copy, because the shared reading is const and the fall-back below writes into it.
    io::IniFile ini = *ReadSettingsFile(app);
    const QString name = ini.readString(QStringLiteral("Settings"), QStringLiteral("VisualStyle"), fallback);
    if (name.toLower() == QLatin1String("windows")) return; // the plain look stays
    if (app.styles.apply(name)) return;
    reportUnknownStyle(app, name);
    app.styles.apply(fallback);
    // Stored so that the next start finds a known name and does not report the same error again.
    // If saving fails, only the log memo says so.
    ini.writeString(QStringLiteral("Settings"), QStringLiteral("VisualStyle"), fallback);
    QString error;
    if (!ini.save(&error))
        app.form1.Dump.append(QStringLiteral("Settings not saved (") + error + QLatin1Char(')'));
}

void SetStyle(App& app) {
    const QString name = app.form1.StyleCombo.text();
    if (name.isEmpty()) return;
    if (!app.styles.apply(name)) {
        reportUnknownStyle(app, name);
        return;
    }
    // Lets events from the style change run before the colours are handed out.
    app.service.processMessages();
    ApplyStyleColours(app);
}

void ApplyStyleColours(App& app) {
    MainWindow& w = app.form1;
    const Color c = app.styles.buttonFace();
    w.Image2.setColor(c);
    w.DrawImg.setColor(c);
    // The boards stand out from the space around them.
    w.DrawImg.setBackground(c);
    w.ManuImg.setBackground(c);
    w.ColorsList.setColor(c);
    w.Viewer.setBackground(c);
    w.FreeMask.setColor(c);
    w.MultiMask.setColor(c);
}

} // namespace tv
