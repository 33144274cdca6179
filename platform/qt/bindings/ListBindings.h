#pragma once
#include "platform/qt/bindings/Binding.h"
#include "platform/ui/ListControls.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

namespace tv::qt {

// Only the user's choice (Qt's activated) reaches ComboBox::select; an index set in code shows
// without running anything.
class ComboBoxBinding : public Binding {
public:
    ComboBoxBinding(ui::ComboBox& model, QWidget* parent);

protected:
    void refreshSpecific() override;

private:
    ui::ComboBox& combo_;
    QComboBox* view_;
};

// A list box.
class ListBoxBinding : public QObject, public Binding {
public:
    ListBoxBinding(ui::ListBox& model, QWidget* parent);
    ~ListBoxBinding() override;
    bool expands() const override { return true; }
    // The Delete key goes to the model's key handler.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void refreshSpecific() override;

private:
    ui::ListBox& list_;
    QPointer<QListWidget> view_;
};

// A list view in report style: a header with the column captions, whole-row selection, and each
// row's cells taken from the model's item split at its tabs. Every mouse click on a row runs
// OnClick, also on the row already selected; a new row chosen with the keys runs it as well (the
// row the view makes current when it takes the focus does not).
class ReportView;
class ListViewBinding : public Binding {
public:
    ListViewBinding(ui::ListView& model, QWidget* parent);
    ~ListViewBinding() override;
    bool expands() const override { return true; }

protected:
    void refreshSpecific() override;

private:
    ui::ListView& list_;
    QPointer<ReportView> view_;
};

} // namespace tv::qt
