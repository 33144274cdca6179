/*
 * Connects the sinks of a Progress to the main window's widgets and the application's services and
 * flags. The flags are read at each call, so a stop requested during the work is noticed.
 */
#include "engine/progress/ProgramProgress.h"

#include "core/App.h"

namespace tv {

Progress ProgramProgress(App& app) {
    MainWindow& f = app.form1;
    Progress p;
    // The lambdas refer to the App and its window, not to locals here, so the App must outlive the
    // returned Progress.
    p.status = [&app, &f](int key) { f.StatusBar.setPanelText(1, QStringLiteral(" ") + app.texts.variable(key)); };
    p.gaugeMax = [&f](int max) { f.GaugeBar.setMaxValue(max); };
    p.gaugeShown = [&f](bool shown) { f.GaugeBar.setVisible(shown); };
    p.gaugePosition = [&f](int position) { f.GaugeBar.setProgress(position); };
    p.readout = [&f](int n) { f.Label13.setCaption(QString::number(n)); };
    p.coverage = [&f](const QString& caption) { f.LabelP2.setCaption(caption); };
    p.log = [&f](const QString& line) { f.Dump.append(line); };
    p.processMessages = [&app] { app.service.processMessages(); };
    p.clockMs = [&app] { return app.service.tickMs(); };
    p.stopAsked = [&app] { return app.flags.AbortRequested; };
    p.quietNow = [&app] { return app.flags.EncodingScript || app.flags.Simulating; };
    return p;
}

} // namespace tv
