#pragma once
#include "platform/ui/Control.h"

#include <QStringList>
#include <vector>

namespace tv::ui {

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

    Event OnClick;

private:
    QStringList items_;
    int itemIndex_ = -1;
};

// Report-style list with column captions (key-frame lists). Rows are the list items, their cells
// joined by tabs; the skin shows it as a list box.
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
