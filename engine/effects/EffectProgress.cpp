/*
 * Binds the progress callbacks to the program's controls; they capture app by reference, so app
 * must outlive the returned object.
 */
#include "engine/effects/EffectProgress.h"

#include "core/App.h"

namespace tv {

EffectProgress GaugeProgress(App& app) {
    EffectProgress p;
    p.setMax = [&app](int n) { app.form1.GaugeBar.setMaxValue(n); };
    p.setPosition = [&app](int n) { app.form1.GaugeBar.setProgress(n); };
    p.pump = [&app] { app.service.processMessages(); };
    p.log = [&app](const QString& line) { app.form1.Dump.append(line); };
    return p;
}

} // namespace tv
