#pragma once
#include "platform/qt/bindings/Binding.h"
#include "platform/ui/ListControls.h"

#include <QComboBox>
#include <QListWidget>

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

// A list box; a list view with columns shows its rows the same way (cells joined by tabs).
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

} // namespace tv::qt
