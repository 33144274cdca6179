/*
 * Moves presets between one INI file, the pendulum state and the panel's controls. Loading fills
 * PresetBox together with PresetSections and PresetShipped, two lists that run parallel to the
 * box's entries and lead from an entry back to its file section. Choosing a colour preset goes
 * through that mapping and reads the file again, while pantograph rows are applied from memory.
 * Saving writes the file first and only then inserts into the box and both lists. Controls are set
 * under a CurveRedrawLock when a preset is applied, and the drawing call follows after the lock's
 * scope has closed.
 */
#include "generators/pendulum/ColourPresets.h"

#include "core/App.h"
#include "core/Format.h"
#include "core/Numbers.h"
#include "core/panels/HarmPanel.h"
#include "generators/pendulum/CurveRedrawLock.h"
#include "generators/pendulum/PendulumDrawing.h"
#include "generators/pendulum/PendulumPanel.h"
#include "platform/io/FileHelpers.h"
#include "platform/io/IniFile.h"

#include <QFile>
#include <QFileInfo>

namespace tv {

namespace {

QString colorSection(int i) {
    return Format(QStringLiteral("Color_%2.2d"), {i});
}
QString presetSection(int i) {
    return Format(QStringLiteral("Preset_%2.2d"), {i});
}

// Ties a file key and its default to a slider. The slider is a member pointer, so the constant
// table needs no panel and is bound to one only when a preset is applied.
struct PresetKey {
    const char* key;
    int def;
    ui::TrackBar panels::HarmPanelControls::*bar;
};
// The thirteen keys in the order of a PantoPresets row.
const PresetKey kPresetKeys[13] = {
    {"DistDistance", 50, &panels::HarmPanelControls::DiskDist},
    {"PintoOffset", 10, &panels::HarmPanelControls::OffBar},
    {"PintoLength", 150, &panels::HarmPanelControls::PentaLen},
    {"Radius1", 40, &panels::HarmPanelControls::Radius1},
    {"Radius2", 40, &panels::HarmPanelControls::Radius2},
    {"Radius3", 100, &panels::HarmPanelControls::Radius3},
    {"Radius4", 100, &panels::HarmPanelControls::Radius4},
    {"Speed1", 10, &panels::HarmPanelControls::Speed1},
    {"Speed3", 0, &panels::HarmPanelControls::Speed3},
    {"Zoomfactor", 90, &panels::HarmPanelControls::ZoomFactBar},
    {"PaperRotation", 0, &panels::HarmPanelControls::HarmRotBar},
    {"Panning", 0, &panels::HarmPanelControls::PanBarX},
    {"FillToFit", 0, &panels::HarmPanelControls::PanBarY},
};

// Interface text numbers indexed by file section, not by list position: section 2 takes text 24.
// Sections from kShippedPresetNames upward have no entry, so an index must be checked before use.
constexpr int kPresetNameKeys[kShippedPresetNames] = {17, 18, 24, 34, 35, 38, 41, 43, 59, 61, 64,
                                                      71, 73, 75, 80, 81, 83, 85, 87, 88, 94};

} // namespace

QString ColorPresetFile(const Folders& folders) {
    return folders.SettingsDir + QStringLiteral("/ColorPresets.dat");
}

void InstallShippedColorPresets(App& app) {
    const QString target = ColorPresetFile(app.folders);
    const QString shipped = app.folders.DataDir + QStringLiteral("ColorPresets.dat");
    // With an empty SettingsDir the target would be a file in the root directory, so nothing is
    // copied then.
    if (app.folders.SettingsDir.isEmpty() || QFileInfo::exists(target) || !QFileInfo(shipped).isFile())
        return;
    QString why;
    if (!io::FileHelpers::copyFile(shipped, target, false, &why)) {
        app.form1.Dump.append(QStringLiteral("Colour presets not installed: %1 (%2)").arg(target, why));
        return;
    }
    // SaveNewPreset writes to this copy later, so the owner gets write permission whatever mode
    // the copied file has.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

void LoadColorPresets(App& app) {
    const QString file = ColorPresetFile(app.folders);
    if (!QFileInfo(file).isFile()) return;
    panels::HarmPanelControls& f = app.form1.harm();
    PendulumState& ps = app.pendulum;
    CurveRedrawLock lock(app.flags);
    const io::IniFile ini(file);
    QStringList names;
    // Cleared together and refilled in the same loop as names, so that one index serves the box
    // and both lists.
    ps.PresetSections.clear();
    ps.PresetShipped.clear();
    for (int i = 0; i < kColorPresetSections; ++i) {
        const QString section = colorSection(i);
        // Gaps are skipped, which makes entry and section numbers differ: with only Color_00 and
        // Color_03 in the file, PresetSections becomes 0, 3 and entry 1 means section 3.
        if (!ini.sectionExists(section)) continue;
        names << ini.readString(section, QStringLiteral("Name"), QStringLiteral("-"));
        ps.PresetSections.push_back(i);
        // The flag counts only below kShippedPresetNames, because only those sections have a text
        // number in kPresetNameKeys.
        ps.PresetShipped.push_back(i < kShippedPresetNames &&
                                   ini.readBool(section, QStringLiteral("Shipped"), false));
    }
    f.PresetBox.setItems(names);
    LocalizeShippedPresetNames(app);
    int highest = -1;
    for (int j = 0; j < int(ps.PantoPresets.size()); ++j) {
        const QString section = presetSection(j);
        // A missing section leaves its row as it was, while a missing key inside a present section
        // takes the default from kPresetKeys.
        if (!ini.sectionExists(section)) continue;
        for (int k = 0; k < 13; ++k)
            ps.PantoPresets[std::size_t(j)][std::size_t(k)] =
                ini.readInteger(section, QString::fromLatin1(kPresetKeys[k].key), kPresetKeys[k].def);
        highest = j;
    }
    // A range of 0 to 0 would mean "no limits" to the spin edit; one preset keeps it at 0.
    if (highest > 0) f.PantPresetBox.setRange(0, highest);
    const int wanted = ps.WantedPresetIndex;
    f.PresetBox.setItemIndex(wanted >= 0 && wanted < f.PresetBox.count() ? wanted : 0);
}

void LocalizeShippedPresetNames(App& app) {
    ui::ComboBox& box = app.form1.harm().PresetBox;
    const PendulumState& ps = app.pendulum;
    for (int i = 0; i < box.count() && i < int(ps.PresetSections.size()); ++i) {
        const int section = ps.PresetSections[std::size_t(i)];
        if (!ps.PresetShipped[std::size_t(i)] || section < 0 || section >= kShippedPresetNames) continue;
        const QString name = app.texts.interface(kPresetNameKeys[section]);
        // An empty text leaves the name read from the file.
        if (!name.isEmpty()) box.setItem(i, name);
    }
}

void SetPresetColor(App& app) {
    panels::HarmPanelControls& f = app.form1.harm();
    const PendulumState& ps = app.pendulum;
    const int index = f.PresetBox.itemIndex();
    const QString file = ColorPresetFile(app.folders);
    if (index < 0 || index >= int(ps.PresetSections.size()) || !QFileInfo(file).isFile()) return;
    const io::IniFile ini(file);
    const QString section = colorSection(ps.PresetSections[std::size_t(index)]);
    {
        CurveRedrawLock lock(app.flags);
        // The mask keeps 24 bits, so a stored -1 becomes 0xFFFFFF; a missing Pen gives 4737096,
        // the grey 0x484848.
        f.ColPen.setSelected(
            Color(std::uint32_t(ini.readInteger(section, QStringLiteral("Pen"), 4737096)) & 0xFFFFFFu));
        f.ColCanv.setSelected(
            Color(std::uint32_t(ini.readInteger(section, QStringLiteral("Canvas"), 16777215)) & 0xFFFFFFu));
    }
    UpdatePendulumGraph(app);
}

void SaveNewPreset(App& app) {
    panels::HarmPanelControls& f = app.form1.harm();
    PendulumState& ps = app.pendulum;
    const std::optional<QString> entered =
        app.dialogs.inputText(app.texts.variable(72), app.texts.variable(75), QString());
    if (!entered) return;
    const QString name = entered->trimmed();
    if (name.isEmpty()) return;
    io::IniFile ini(ColorPresetFile(app.folders)); // a missing file is created
    int free = -1;
    // The lowest gap is reused: with sections 0, 1 and 3 present the new preset becomes Color_02.
    for (int i = 0; i < kColorPresetSections && free < 0; ++i)
        if (!ini.sectionExists(colorSection(i))) free = i;
    if (free < 0) {
        app.dialogs.warning(QStringLiteral("All %1 colour presets are taken; the new one was not saved.")
                                .arg(kColorPresetSections));
        return;
    }
    const QString section = colorSection(free);
    ini.writeString(section, QStringLiteral("Name"), name);
    ini.writeInteger(section, QStringLiteral("Pen"), int(f.ColPen.selected().value));
    ini.writeInteger(section, QStringLiteral("Canvas"), int(f.ColCanv.selected().value));
    QString error;
    if (!ini.save(&error)) {
        app.dialogs.warning(QStringLiteral("The colour preset could not be saved (") + error +
                            QLatin1Char(')'));
        return;
    }
    // Keep the list in section order, as a fresh load would list it.
    std::size_t at = 0;
    // With sections 0, 1 and 3 listed and 2 free, at stops at 2, ahead of section 3.
    while (at < ps.PresetSections.size() && ps.PresetSections[at] < free)
        ++at;
    QStringList names = f.PresetBox.items();
    names.insert(qsizetype(at), name);
    ps.PresetSections.insert(ps.PresetSections.begin() + std::ptrdiff_t(at), free);
    ps.PresetShipped.insert(ps.PresetShipped.begin() + std::ptrdiff_t(at), false);
    f.PresetBox.setItems(names);
    f.PresetBox.setItemIndex(int(at));
}

void SetPantoPreset(App& app) {
    panels::HarmPanelControls& f = app.form1.harm();
    {
        CurveRedrawLock lock(app.flags);
        const int k = std::clamp(f.PantPresetBox.value(), 0, int(app.pendulum.PantoPresets.size()) - 1);
        const auto& row = app.pendulum.PantoPresets[std::size_t(k)];
        // Column i of the row belongs to the slider of kPresetKeys[i], the same order in which
        // LoadColorPresets filled it.
        for (int i = 0; i < 13; ++i)
            (f.*kPresetKeys[i].bar).setPosition(row[std::size_t(i)]);
        UpdatePendulumLabels(app);
    }
    DrawPantograph(app);
}

} // namespace tv
