#pragma once
#include "platform/ui/Control.h"

#include <QColor>
#include <algorithm>

namespace tv::ui {

// An HSV colour picker: a current colour with its red, green and blue bytes, and the hue
// (0..359), saturation and value (0..255) it was picked at. A changed colour, in code or by the
// user, runs OnChange; letting go of the mouse runs OnMouseUp after the colour is set.
class HsvColorPicker : public Control {
public:
    HsvColorPicker(QString name, Container* parent, Color selected = kBlack)
        : Control(ControlKind::HsvColorPicker, std::move(name), parent) {
        take(selected);
    }
    Color selected() const { return selected_; }
    int red() const { return selected_.red(); }
    int green() const { return selected_.green(); }
    int blue() const { return selected_.blue(); }
    int hue() const { return hue_; }
    int saturation() const { return saturation_; }
    int value() const { return value_; }

    // A colour given by its bytes; the hue of a grey stays what it was.
    void setSelected(Color c) {
        if (c == selected_) return;
        take(c);
        changed.emit();
        fire(OnChange, *this);
    }
    void setHsv(int hue, int saturation, int value) {
        hue = ((hue % 360) + 360) % 360;
        saturation = std::clamp(saturation, 0, 255);
        value = std::clamp(value, 0, 255);
        const QColor q = QColor::fromHsv(hue, saturation, value);
        const Color c = Color::fromRgb(q.red(), q.green(), q.blue());
        const bool colourChanged = c != selected_;
        if (!colourChanged && hue == hue_ && saturation == saturation_ && value == value_) return;
        selected_ = c;
        hue_ = hue, saturation_ = saturation, value_ = value;
        changed.emit();
        if (colourChanged) fire(OnChange, *this);
    }
    // The user let go of the mouse over the picker (the skin calls this; tests may too).
    void releaseMouse(const MouseEvent& event = {}) {
        if (OnMouseUp) OnMouseUp(*this, event);
    }
    Event OnChange;

private:
    void take(Color c) {
        selected_ = c;
        int h = -1, s = 0, v = 0;
        QColor(c.red(), c.green(), c.blue()).getHsv(&h, &s, &v);
        if (h >= 0) hue_ = h;
        saturation_ = s;
        value_ = v;
    }
    Color selected_;
    int hue_ = 0;
    int saturation_ = 0;
    int value_ = 0;
};

} // namespace tv::ui
