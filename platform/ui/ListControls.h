#pragma once
#include "platform/graphics/Color.h"
#include "platform/ui/Control.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace tv::ui {

// Key codes passed to key handlers (the platform's virtual-key numbers).
namespace Key {
inline constexpr int Delete = 0x2E;
}

// Drop-down list. As on the original platform, setting ItemIndex in code runs no handler; only a
// choice by the user (select) runs OnChange. Replacing the items clears the selection.
class ComboBox : public Control {
public:
    ComboBox(QString name, Container* parent, QStringList items = {}, int itemIndex = -1)
        : Control(ControlKind::ComboBox, std::move(name), parent), items_(std::move(items)) {
        itemIndex_ = valid(itemIndex) ? itemIndex : -1;
    }

    const QStringList& items() const { return items_; }
    int count() const { return int(items_.size()); }
    int itemIndex() const { return itemIndex_; }
    QString text() const { return valid(itemIndex_) ? items_[itemIndex_] : QString(); }

    void setItems(const QStringList& items) {
        items_ = items;
        itemIndex_ = -1;
        changed.emit();
    }
    // Changes the text of one entry and keeps the selection.
    void setItem(int index, const QString& text) {
        if (!valid(index) || items_[index] == text) return;
        items_[index] = text;
        changed.emit();
    }
    void addItem(const QString& text) {
        items_.append(text);
        changed.emit();
    }
    void setItemIndex(int index) { assign(itemIndex_, valid(index) ? index : -1); }
    // The user picked an entry.
    void select(int index) {
        setItemIndex(index);
        fire(OnChange, *this);
    }

    Event OnChange;

private:
    bool valid(int i) const { return i >= 0 && i < int(items_.size()); }
    QStringList items_;
    int itemIndex_;
};

// List box: as the combo box, the user's click runs OnClick, code's ItemIndex runs nothing.
class ListBox : public Control {
public:
    ListBox(QString name, Container* parent, QStringList items = {})
        : Control(ControlKind::ListBox, std::move(name), parent), items_(std::move(items)) {}

    const QStringList& items() const { return items_; }
    int count() const { return int(items_.size()); }
    int itemIndex() const { return itemIndex_; }
    void setItems(const QStringList& items) {
        items_ = items;
        itemIndex_ = -1;
        changed.emit();
    }
    void addItem(const QString& text) {
        items_.append(text);
        changed.emit();
    }
    void setItemIndex(int index) { assign(itemIndex_, index >= 0 && index < count() ? index : -1); }
    void click(int index) {
        setItemIndex(index);
        fire(OnClick, *this);
    }
    // The user's double click on an item: it is selected, then OnDblClick runs.
    void doubleClick(int index) {
        setItemIndex(index);
        fire(OnDblClick, *this);
    }

    // A key pressed while the list has the focus (a ui::Key code).
    void keyDown(int key) {
        if (OnKeyDown) OnKeyDown(*this, key);
    }
    // Removes one row; the selection is cleared.
    void deleteItem(int index) {
        if (index < 0 || index >= count()) return;
        items_.removeAt(index);
        itemIndex_ = -1;
        changed.emit();
    }

    Event OnClick;
    Event OnDblClick;
    std::function<void(Control& sender, int key)> OnKeyDown;

private:
    QStringList items_;
    int itemIndex_ = -1;
};

// List box whose items carry a check mark and may be painted in colours of their own (an
// owner-drawn check list). Check marks set in code run nothing; a click on an item's check box by
// the user runs OnClickCheck. Items added later start unchecked and without colours.
class CheckListBox : public ListBox {
public:
    struct ItemColors {
        Color background;
        Color text;
    };
    using ListBox::ListBox;

    bool checked(int index) const {
        return index >= 0 && index < int(checks_.size()) && checks_[std::size_t(index)];
    }
    int checkedCount() const {
        int n = 0;
        for (int i = 0; i < count(); ++i)
            n += checked(i) ? 1 : 0;
        return n;
    }
    void setChecked(int index, bool on) {
        if (index < 0 || index >= count() || checked(index) == on) return;
        sync();
        checks_[std::size_t(index)] = on;
        changed.emit();
    }
    void checkUser(int index, bool on) {
        if (index < 0 || index >= count()) return;
        setChecked(index, on);
        fire(OnClickCheck, *this);
    }
    std::optional<ItemColors> itemColors(int index) const {
        if (index < 0 || index >= int(colors_.size())) return std::nullopt;
        return colors_[std::size_t(index)];
    }
    void setItemColors(int index, ItemColors colors) {
        if (index < 0 || index >= count()) return;
        sync();
        colors_[std::size_t(index)] = colors;
        changed.emit();
    }
    void setItems(const QStringList& items) {
        checks_.clear();
        colors_.clear();
        ListBox::setItems(items);
    }
    void clear() { setItems({}); }

    Event OnClickCheck;

private:
    void sync() {
        checks_.resize(std::size_t(count()), false);
        colors_.resize(std::size_t(count()));
    }
    std::vector<bool> checks_;
    std::vector<std::optional<ItemColors>> colors_;
};

// Report-style list with column captions (key-frame lists). Rows are the list items, their cells
// joined by tabs; the skin shows them in columns under a header.
class ListView : public ListBox {
public:
    struct Column {
        QString caption;
        int width = 50;
    };
    ListView(QString name, Container* parent, std::vector<Column> columns = {})
        : ListBox(std::move(name), parent), columns_(std::move(columns)) {}
    int columnCount() const { return int(columns_.size()); }
    const Column& column(int i) const { return columns_.at(std::size_t(i)); }
    void setColumnCaption(int i, const QString& caption) {
        if (i < 0 || i >= columnCount() || columns_[std::size_t(i)].caption == caption) return;
        columns_[std::size_t(i)].caption = caption;
        changed.emit();
    }

private:
    std::vector<Column> columns_;
};

} // namespace tv::ui
