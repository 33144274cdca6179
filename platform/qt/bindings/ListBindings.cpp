/*
 * Connects combo boxes, list boxes, check lists and report views to their models. A person's
 * choice, tick or Delete key goes to the model inside fromUser. A refresh reads the texts back
 * from the widget through itemsOf and refills it only when they differ from the model's, so an
 * unchanged list keeps its scroll position. The current row is set last, because refilling loses
 * it. A report row travels as one string with tabs between its cells.
 */
#include "platform/qt/bindings/ListBindings.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <functional>

namespace tv::qt {

namespace {
// Reading the widget itself avoids a second copy of the items that would have to be kept in step.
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
// The rows of a report view joined back into the model's form.
QStringList itemsOf(const QTreeWidget& tree) {
    QStringList items;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree.topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < item->columnCount(); ++c)
            cells.append(item->text(c));
        items.append(cells.join(QLatin1Char('\t')));
    }
    return items;
}
// Columns after the first are centred, as the key-frame lists show their numbers.
Qt::Alignment alignmentOf(int column) {
    return column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
}
} // namespace

ComboBoxBinding::ComboBoxBinding(ui::ComboBox& model, QWidget* parent)
    : Binding(model, new QComboBox(parent)), combo_(model) {
    view_ = static_cast<QComboBox*>(widget());
    // As wide as its longest entry, which the language files fill in after the window is built.
    view_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Keeps the box usable while it has no entries or only very short ones.
    view_->setMinimumContentsLength(4);
    view_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // activated reports a person's choice, even of the entry already shown, and stays silent when
    // refreshSpecific sets the index.
    onUser(view_, &QComboBox::activated, [this](int index) { fromUser([&] { combo_.select(index); }); });
}

void ComboBoxBinding::refreshSpecific() {
    if (itemsOf(*view_) != combo_.items()) {
        view_->clear();
        view_->addItems(combo_.items());
    }
    // After a refill Qt makes the first entry current, so the model's index is applied afterwards;
    // -1 shows no entry.
    if (view_->currentIndex() != combo_.itemIndex()) view_->setCurrentIndex(combo_.itemIndex());
}

ListBoxBinding::ListBoxBinding(ui::ListBox& model, QWidget* parent)
    : Binding(model, new QListWidget(parent)), list_(model) {
    view_ = static_cast<QListWidget*>(widget());
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    onUser(view_.data(), &QListWidget::currentRowChanged, [this](int row) {
        // Row -1 means no current row, as after clear(), and is not a click.
        if (row >= 0) fromUser([&] { list_.click(row); });
    });
    if (auto* checks = dynamic_cast<ui::CheckListBox*>(&list_)) {
        onUser(view_.data(), &QListWidget::itemChanged, [this, checks](QListWidgetItem* item) {
            const int row = view_->row(item);
            const bool on = item->checkState() == Qt::Checked;
            // itemChanged fires for a change of text, colour or flags as well, so only a tick that
            // differs from the model's is passed on.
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
    // The filter was installed by the constructor; view_ is tested because the widget may be gone
    // before its binding.
    if (view_) view_->removeEventFilter(this);
}

bool ListBoxBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        fromUser([&] { list_.keyDown(ui::Key::Delete); });
        // Returning true keeps the Delete key from the list widget; other events go on to it as
        // usual.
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
        // Ticks and colours are not part of the texts compared above, so they are written again on
        // each refresh, also when the items stayed the same.
        for (int i = 0; i < view_->count(); ++i) {
            QListWidgetItem* item = view_->item(i);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(checks->checked(i) ? Qt::Checked : Qt::Unchecked);
            if (const auto colors = checks->itemColors(i)) {
                const Color bg = colors->background, fg = colors->text;
                item->setBackground(QColor(bg.red(), bg.green(), bg.blue()));
                item->setForeground(QColor(fg.red(), fg.green(), fg.blue()));
            } else {
                // An empty brush removes a colour left by an earlier refresh, and the row returns
                // to the widget's own palette.
                item->setBackground(QBrush());
                item->setForeground(QBrush());
            }
        }
    }
    if (view_->currentRow() != list_.itemIndex()) view_->setCurrentRow(list_.itemIndex());
}

// The tree widget of a report view, telling its binding what the keys did.
class ReportView : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    // The callbacks are optional: an empty one is skipped, which lets the binding detach by
    // setting them to nullptr.
    std::function<void(int row)> onKeyRow; // the keys made another row current
    std::function<void()> onDelete;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Delete) {
            if (onDelete) onDelete();
            return;
        }
        // The row is compared before and after Qt handles the key, so arrows, paging and letter
        // search are covered alike. Up on the first row changes nothing and reports nothing.
        const int before = currentRow();
        QTreeWidget::keyPressEvent(event);
        const int after = currentRow();
        if (after >= 0 && after != before && onKeyRow) onKeyRow(after);
    }

private:
    // Gives -1 when there is no current item.
    int currentRow() const { return indexOfTopLevelItem(currentItem()); }
};

ListViewBinding::ListViewBinding(ui::ListView& model, QWidget* parent)
    : Binding(model, new ReportView(parent)), list_(model) {
    view_ = static_cast<ReportView*>(widget());
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setRootIsDecorated(false);
    view_->setItemsExpandable(false);
    view_->setUniformRowHeights(true);
    view_->setAllColumnsShowFocus(true);
    view_->header()->setStretchLastSection(false);
    view_->header()->setSectionsMovable(false);
    // Column widths are set only here; a refresh leaves them alone, so a width the person has
    // dragged stays.
    view_->setColumnCount(list_.columnCount());
    for (int c = 0; c < list_.columnCount(); ++c)
        view_->setColumnWidth(c, list_.column(c).width);
    // Mouse and keys report separately. itemClicked also fires for the row that is already
    // current, and neither path fires when refreshSpecific moves the current item.
    onUser(view_.data(), &QTreeWidget::itemClicked, [this](QTreeWidgetItem* item) {
        const int row = view_->indexOfTopLevelItem(item);
        if (row >= 0) fromUser([&] { list_.click(row); });
    });
    view_->onKeyRow = [this](int row) { fromUser([&] { list_.click(row); }); };
    view_->onDelete = [this] { fromUser([&] { list_.keyDown(ui::Key::Delete); }); };
}

ListViewBinding::~ListViewBinding() {
    // The callbacks capture this and must not stay in a widget that outlives the binding.
    if (view_) {
        view_->onKeyRow = nullptr;
        view_->onDelete = nullptr;
    }
}

void ListViewBinding::refreshSpecific() {
    QTreeWidgetItem* header = view_->headerItem();
    for (int c = 0; c < list_.columnCount(); ++c) {
        header->setText(c, list_.column(c).caption);
        header->setTextAlignment(c, alignmentOf(c));
    }
    if (itemsOf(*view_) != list_.items()) {
        view_->clear();
        QList<QTreeWidgetItem*> rows;
        for (const QString& text : list_.items()) {
            QStringList cells = text.split(QLatin1Char('\t'));
            // With three columns, a row "a" becomes "a" and two empty cells, so each column has a
            // cell to align. Cells beyond the column count are kept.
            while (cells.size() < list_.columnCount())
                cells.append(QString());
            auto* item = new QTreeWidgetItem(cells);
            for (int c = 0; c < cells.size(); ++c)
                item->setTextAlignment(c, alignmentOf(c));
            rows.append(item);
        }
        // The rows are added in one call once complete; the tree owns them from here on.
        view_->addTopLevelItems(rows);
    }
    const int row = list_.itemIndex();
    // After a refill there is no current item, which reads as -1, so a model row of 0 or more is
    // selected again.
    if (view_->indexOfTopLevelItem(view_->currentItem()) != row) {
        if (row >= 0)
            view_->setCurrentItem(view_->topLevelItem(row));
        else {
            // Qt keeps the current item and the selection apart, so both are cleared when the
            // model has no row.
            view_->setCurrentItem(nullptr);
            view_->clearSelection();
        }
    }
}

} // namespace tv::qt
