/*
 * Maps the controls that scripts refer to onto plain integers and back, so that file code needs no
 * knowledge of control classes. ScriptControl finds a control by name, StoredValueOf reads it and
 * RestoreStoredValue writes it. The two switches must agree: a kind handled by one and not by the
 * other would be lost on a round trip. Kinds without a case read as 0 and are left alone on
 * restoring.
 */
#include "video/scripts/ScriptControls.h"

#include "core/App.h"
#include "core/Numbers.h"

namespace tv {

ui::Control* ScriptControl(App& app, const char* name) {
    const QString n = QString::fromLatin1(name);
    // form1 wins when both forms know the name; the result is null when neither does, so callers
    // test it before use.
    if (ui::Control* c = app.form1.find(n)) return c;
    return app.form3.find(n);
}

bool StoresBoolean(const ui::Control& control) {
    return control.kind() == ui::ControlKind::CheckBox || control.kind() == ui::ControlKind::RadioButton;
}

int StoredValueOf(const ui::Control& control) {
    using K = ui::ControlKind;
    switch (control.kind()) {
    case K::CheckBox:
        return static_cast<const ui::CheckBox&>(control).checked() ? 1 : 0;
    case K::RadioButton:
        return static_cast<const ui::RadioButton&>(control).checked() ? 1 : 0;
    case K::TrackBar:
        return static_cast<const ui::TrackBar&>(control).position();
    case K::SpinEdit:
        return static_cast<const ui::SpinEdit&>(control).value();
    case K::FloatSpinEdit:
        // The fraction is lost here: a value of 2.6 is stored as 3 and comes back as 3.
        return Round(static_cast<const ui::FloatSpinEdit&>(control).value());
    case K::ComboBox:
        return static_cast<const ui::ComboBox&>(control).itemIndex();
    case K::ColorBox:
        return int(static_cast<const ui::ColorBox&>(control).selected().value & 0xFFFFFFu);
    case K::HsvColorPicker:
        return int(static_cast<const ui::HsvColorPicker&>(control).selected().value & 0xFFFFFFu);
    default:
        return 0;
    }
}

void RestoreStoredValue(ui::Control& control, int value) {
    using K = ui::ControlKind;
    switch (control.kind()) {
    case K::CheckBox:
        static_cast<ui::CheckBox&>(control).setChecked(value != 0);
        break;
    case K::RadioButton:
        static_cast<ui::RadioButton&>(control).setChecked(value != 0);
        break;
    case K::TrackBar:
        static_cast<ui::TrackBar&>(control).setPosition(value);
        break;
    case K::SpinEdit:
        static_cast<ui::SpinEdit&>(control).setValue(value);
        break;
    case K::FloatSpinEdit:
        static_cast<ui::FloatSpinEdit&>(control).setValue(value);
        break;
    case K::ComboBox:
        static_cast<ui::ComboBox&>(control).setItemIndex(value);
        break;
    case K::ColorBox:
    case K::HsvColorPicker: {
        const auto v = std::uint32_t(value);
        // Red sits in the lowest byte: 255 gives (255, 0, 0) and 16711680 gives (0, 0, 255).
        const Color c = Color::fromRgb(int(v & 255), int((v >> 8) & 255), int((v >> 16) & 255));
        if (control.kind() == K::ColorBox)
            static_cast<ui::ColorBox&>(control).setSelected(c);
        else
            static_cast<ui::HsvColorPicker&>(control).setSelected(c);
        break;
    }
    default:
        break;
    }
}

} // namespace tv
