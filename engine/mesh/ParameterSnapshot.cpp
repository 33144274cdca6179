/*
 * Reads the slider positions into an array of fixed order, keeps one such array in the engine and
 * compares a fresh reading with it. Saving and comparing share the same reader, so their elements
 * always line up.
 */
#include "engine/mesh/ParameterSnapshot.h"

#include "core/App.h"

namespace tv {

std::array<int, 13> CurrentParameters(const MainWindow& f) {
    return {f.TrackBarP1.position(), f.TrackBarP2.position(), f.TrackBarP3.position(),
            f.TrackBarP4.position(), f.TrackBarP5.position(), f.TrackBarP6.position(),
            f.BlendBar.position(),   f.ClipBar.position(),    f.CellSizeBar.position(),
            f.NestBar.position(),    f.AmountBar.position(),  f.AccuBar.position(),
            f.RimBar.position()};
}

void SaveParameterSnapshot(App& app) {
    app.engine.ParameterSnapshot = CurrentParameters(app.form1);
}

bool ParametersUnchanged(const App& app) {
    return CurrentParameters(app.form1) == app.engine.ParameterSnapshot;
}

} // namespace tv
