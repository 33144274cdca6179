#pragma once
#include "platform/ui/Control.h"

namespace tv::ui {

// A check box. Setting Checked to a new value, in code or by a click, runs OnClick once.
class CheckBox : public Control {
public:
    CheckBox(QString name, Container* parent, bool checked = false)
        : Control(ControlKind::CheckBox, std::move(name), parent), checked_(checked) {}

    bool checked() const { return checked_; }
    void setChecked(bool checked) {
        if (checked == checked_) return;
        checked_ = checked;
        changed.emit();
        fire(OnClick, *this);
    }
    void click() { setChecked(!checked_); }

    Event OnClick;

private:
    bool checked_;
};

// A radio button. Its group is its parent container unless a group name is given, so buttons of
// one panel can form separate groups. Checking one unchecks the others of its group without
// their OnClick; OnClick runs only when a button becomes checked. A group may have none checked.
class RadioButton : public Control {
public:
    RadioButton(QString name, Container* parent, bool checked = false, QString group = {})
        : Control(ControlKind::RadioButton, std::move(name), parent), checked_(checked),
          group_(std::move(group)) {}

    bool checked() const { return checked_; }
    const QString& group() const { return group_; }
    void setChecked(bool checked);
    void click() { setChecked(true); }

    Event OnClick;

private:
    bool checked_;
    QString group_;
};

} // namespace tv::ui
