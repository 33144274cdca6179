#pragma once
#include <QString>

namespace tv {

struct LanguageTables;
namespace panels {
struct HarmPanelControls;
}

// The settings captions printed on an enlarged drawing. Line 0 of the harmonograph names the
// four pendulums, line 1 the options; the pantograph has one line.
QString HarmonographSettingsText(const LanguageTables& texts, const panels::HarmPanelControls& panel, int line);
QString PantographSettingsText(const LanguageTables& texts, const panels::HarmPanelControls& panel);

} // namespace tv
