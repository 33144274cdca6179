#pragma once
#include "platform/ui/Signal.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tv::ui {

// A menu entry with sub-items (a pop-up menu is a root item without caption). Items built at run
// time (the language menu, the recent pictures) are owned by their parent item.
class MenuItem {
public:
    explicit MenuItem(QString name, QString caption = {})
        : name_(std::move(name)), caption_(std::move(caption)) {}
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const QString& name() const { return name_; }
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { assign(caption_, caption); }
    bool checked() const { return checked_; }
    // A radio item unchecks the radio items of the same group among its siblings.
    void setChecked(bool checked);
    bool radioItem() const { return radioItem_; }
    void setRadioItem(bool radio) { radioItem_ = radio; }
    int groupIndex() const { return groupIndex_; }
    void setGroupIndex(int group) { groupIndex_ = group; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { assign(enabled_, enabled); }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { assign(visible_, visible); }
    bool isSeparator() const { return caption_ == QLatin1String("-"); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    MenuItem* parent() const { return parent_; }

    // Sub-items: static ones are members elsewhere and only linked; added ones are owned.
    MenuItem& add(QString name, QString caption);
    void link(MenuItem& item);
    void clear(); // removes every sub-item
    int count() const { return int(items_.size()); }
    MenuItem& item(int i) const { return *items_.at(std::size_t(i)); }
    MenuItem* find(const QString& name);

    void click() {
        if (enabled_ && OnClick) OnClick(*this);
    }

    std::function<void(MenuItem& sender)> OnClick;
    Signal<> changed; // the item or its list of sub-items changed

private:
    template <typename T> void assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        changed.emit();
    }
    QString name_;
    QString caption_;
    bool checked_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    int tag_ = 0;
    MenuItem* parent_ = nullptr;
    std::vector<MenuItem*> items_;
    std::vector<std::unique_ptr<MenuItem>> owned_;
};

} // namespace tv::ui
