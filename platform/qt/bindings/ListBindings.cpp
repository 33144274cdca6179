#include "platform/qt/bindings/ListBindings.h"

#include <QKeyEvent>

namespace tv::qt {

namespace {
QStringList itemsOf(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items.append(box.itemText(i));
    return items;
}
QStringList itemsOf(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items.append(list.item(i)->text());
    return items;
}
} // namespace

ComboBoxBinding::ComboBoxBinding(ui::ComboBox& model, QWidget* parent)
    : Binding(model, new QComboBox(parent)), combo_(model) {
    view_ = static_cast<QComboBox*>(widget());
    // As wide as its longest entry, which the language files fill in after the window is built.
    view_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    view_->setMinimumContentsLength(4);
    view_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    onUser(view_, &QComboBox::activated, [this](int index) { fromUser([&] { combo_.select(index); }); });
}

void ComboBoxBinding::refreshSpecific() {
    if (itemsOf(*view_) != combo_.items()) {
        view_->clear();
        view_->addItems(combo_.items());
    }
    if (view_->currentIndex() != combo_.itemIndex()) view_->setCurrentIndex(combo_.itemIndex());
}

ListBoxBinding::ListBoxBinding(ui::ListBox& model, QWidget* parent)
    : Binding(model, new QListWidget(parent)), list_(model) {
    view_ = static_cast<QListWidget*>(widget());
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    onUser(view_.data(), &QListWidget::currentRowChanged, [this](int row) {
        if (row >= 0) fromUser([&] { list_.click(row); });
    });
    if (auto* checks = dynamic_cast<ui::CheckListBox*>(&list_)) {
        onUser(view_.data(), &QListWidget::itemChanged, [this, checks](QListWidgetItem* item) {
            const int row = view_->row(item);
            const bool on = item->checkState() == Qt::Checked;
            if (row >= 0 && checks->checked(row) != on) fromUser([&] { checks->checkUser(row, on); });
        });
    }
    onUser(view_.data(), &QListWidget::itemDoubleClicked, [this](QListWidgetItem* item) {
        const int row = view_->row(item);
        if (row >= 0) fromUser([&] { list_.doubleClick(row); });
    });
    view_->installEventFilter(this);
}

ListBoxBinding::~ListBoxBinding() {
    if (view_) view_->removeEventFilter(this);
}

bool ListBoxBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        fromUser([&] { list_.keyDown(ui::Key::Delete); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ListBoxBinding::refreshSpecific() {
    if (itemsOf(*view_) != list_.items()) {
        view_->clear();
        view_->addItems(list_.items());
    }
    if (const auto* checks = dynamic_cast<const ui::CheckListBox*>(&list_)) {
        for (int i = 0; i < view_->count(); ++i) {
            QListWidgetItem* item = view_->item(i);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(checks->checked(i) ? Qt::Checked : Qt::Unchecked);
            if (const auto colors = checks->itemColors(i)) {
                const Color bg = colors->background, fg = colors->text;
                item->setBackground(QColor(bg.red(), bg.green(), bg.blue()));
                item->setForeground(QColor(fg.red(), fg.green(), fg.blue()));
            } else {
                item->setBackground(QBrush());
                item->setForeground(QBrush());
            }
        }
    }
    if (view_->currentRow() != list_.itemIndex()) view_->setCurrentRow(list_.itemIndex());
}

} // namespace tv::qt
