#pragma once
#include <QString>

namespace tv {

class App;
struct Folders;

// The colour-preset file "ColorPresets.dat" in the settings folder: named pen and canvas colour
// pairs in sections Color_00 to Color_50 and pantograph presets in Preset_00 to Preset_20. The
// program ships one of its own beside the executable; its sections carry "Shipped=1".
QString ColorPresetFile(const Folders& folders);
// Copies the shipped file into the settings folder when the folder has none; never overwrites.
void InstallShippedColorPresets(App& app);

// Lists the colour presets in PresetBox (each entry remembers its section) and reads the
// pantograph presets. Without the file nothing changes.
void LoadColorPresets(App& app);
// The shipped entries take the language's preset names; a user's own preset keeps its name.
void LocalizeShippedPresetNames(App& app);
// A person chose a PresetBox entry: its pen and canvas colours, then a redraw.
void SetPresetColor(App& app);
// Asks for a name and stores the current pen and canvas colours under the first free section.
void SaveNewPreset(App& app);
// Applies the pantograph preset chosen in PantPresetBox and draws the pantograph.
void SetPantoPreset(App& app);

inline constexpr int kColorPresetSections = 51;
inline constexpr int kShippedPresetNames = 21;

} // namespace tv
