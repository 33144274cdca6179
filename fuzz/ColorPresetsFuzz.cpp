// The colour-preset file as the pendulum panel reads it, under any bytes: the preset list, each
// entry's pen and canvas colours, and every pantograph preset row set on the sliders and drawn.
#include "core/PatternKinds.h"
#include "core/panels/HarmPanel.h"
#include "fuzz/FuzzHarness.h"
#include "generators/pendulum/ColourPresets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::App& app = tv::fuzz::FuzzApp();
    tv::MainWindow& f = app.form1;
    // The same start for every input: a small drawing view and no presets read yet.
    app.flags.FormActivated = true;
    app.shell.PatternKind = tv::KindIndex(tv::Kind::Pantograph);
    f.Viewer.setSize(160, 120);
    app.pendulum.PantoPresets = {};
    f.harm().PantPresetBox.setRange(0, 20);
    f.harm().PantPresetBox.setValue(0);
    tv::fuzz::WriteInput(QStringLiteral("ColorPresets.dat"), data, size);

    tv::LoadColorPresets(app);
    if (f.harm().PresetBox.count() != int(app.pendulum.PresetSections.size()) ||
        app.pendulum.PresetSections.size() != app.pendulum.PresetShipped.size())
        __builtin_trap(); // every entry must know its own section
    for (int i = 0; i < f.harm().PresetBox.count(); ++i) {
        f.harm().PresetBox.setItemIndex(i);
        tv::SetPresetColor(app);
    }
    for (int k = f.harm().PantPresetBox.min(); k <= f.harm().PantPresetBox.max(); ++k) {
        f.harm().PantPresetBox.setValue(k);
        tv::SetPantoPreset(app);
    }
    return 0;
}
