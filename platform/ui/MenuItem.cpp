/*
 * Maintains a tree of menu items in which items_ lists the sub-items in order and owned_ holds
 * just those made by add(). State is updated before changed is emitted.
 */
#include "platform/ui/MenuItem.h"

#include <algorithm>

namespace tv::ui {

void MenuItem::setChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    if (checked && radioItem_ && parent_) {
        for (MenuItem* sibling : parent_->items_) {
            if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_ &&
                sibling->checked_) {
                // checked_ of the new item is already true here, so the sibling's observers see
                // the new choice.
                sibling->checked_ = false;
                sibling->changed.emit();
            }
        }
    }
    changed.emit();
}

MenuItem& MenuItem::add(QString name, QString caption) {
    owned_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption)));
    MenuItem& item = *owned_.back();
    item.parent_ = this;
    items_.push_back(&item);
    changed.emit();
    return item;
}

void MenuItem::link(MenuItem& item) {
    item.parent_ = this;
    items_.push_back(&item);
    changed.emit();
}

void MenuItem::clear() {
    items_.clear();
    // Comes after items_ is emptied, so no listed pointer outlives its item.
    owned_.clear();
    changed.emit();
}

// Searches depth first, so the first of duplicate names wins.
MenuItem* MenuItem::find(const QString& name) {
    for (MenuItem* item : items_) {
        if (item->name_ == name) return item;
        if (MenuItem* hit = item->find(name)) return hit;
    }
    return nullptr;
}

} // namespace tv::ui
