#pragma once
#include <QString>

namespace tv {

class App;
namespace ui {
class Control;
}

// The control of the main window's design with this name, wherever its panel is docked.
ui::Control* ScriptControl(App& app, const char* name);

// What a script stores of a control: 1/0 for check boxes and radio buttons, the position of a
// slider, the value of a spin edit (rounded when real), the item index of a list and the colour
// value of a colour box.
int StoredValueOf(const ui::Control& control);
// Puts a stored value back; the control's change handler runs as on any change.
void RestoreStoredValue(ui::Control& control, int value);
// Whether the control stores a boolean (written "1"/"0").
bool StoresBoolean(const ui::Control& control);

} // namespace tv
