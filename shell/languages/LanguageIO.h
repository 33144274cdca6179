#pragma once
#include <QString>

namespace tv {

class App;
namespace io {
class IniFile;
}
namespace ui {
class ComboBox;
class Control;
class MenuItem;
} // namespace ui

// Language files: ini files "<LanguageDir>/<name>.lan" with the sections Interface, Variables
// and Information of numbered texts, and the routines that put the texts on the windows.

// Loads a language file into the three tables and applies it to the main window; a key the file
// lacks keeps its built-in English text. A missing file, or one from which no Interface text
// reads, brings a warning and the built-in English texts (read from memory) and gives false;
// CurrentLanguage is kept.
bool LoadLanguage(App& app, const QString& path);
// True when at least one Interface text of the file reads (a usable language file).
bool HasInterfaceTexts(const io::IniFile& ini);
// The built-in English texts, applied as LoadLanguage applies a file.
void LoadBuiltinLanguage(App& app);

// A few fixed labels, the slider-caption table KindLabels and LabelP1 to LabelP6 of the kind.
void LocalizeVariableTexts(App& app);
// Names of the first 21 colour presets in PresetBox, as far as the list holds them.
void LocalizePresetNames(App& app);
// Captions of the update panel of the information window.
void LocalizeInfoDialog(App& app);
// Keeps the paper, mesh-size and line controls of the mesh row in their order after their
// captions changed; the skin's row layout then places them by their new widths.
void LayoutMeshControls(App& app);

// Clears the combo box, adds the five shape types and selects the first.
void FillShapeCombo(App& app, ui::ComboBox& box);
QString PadTabCaption(const QString& s);   // two blanks on each side
QString PadGroupCaption(const QString& s); // one leading blank
// The help text of a group box or tab sheet of the main window, empty for any other control.
QString GetInformationText(const App& app, const ui::Control& control);

// Lists the language files, builds the language sub-menu of Language1 and loads the current
// language. A current language that is not one of the listed files loads nothing from disk.
void BuildLanguageMenu(App& app);
// OnClick of a language menu item.
void SelectLanguage(App& app, ui::MenuItem& sender);
// OnClick of Otherlanguages1.
void MakeOwnLanguage(App& app);

} // namespace tv
