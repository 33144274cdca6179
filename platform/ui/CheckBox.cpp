/*
 * Keeps at most one radio button of a group checked when one is chosen, by clearing its checked
 * siblings.
 */
#include "platform/ui/CheckBox.h"

namespace tv::ui {

void RadioButton::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    changed.emit();
    if (!checked) return;
    if (parent()) {
        for (Control* sibling : parent()->children()) {
            auto* other = dynamic_cast<RadioButton*>(sibling);
            if (!other || other == this || other->group_ != group_ || !other->checked_) continue;
            other->checked_ = false;
            other->changed.emit();
        }
    }
    // Last, so the handler finds the former choice already cleared.
    fire(OnClick, *this);
}

} // namespace tv::ui
