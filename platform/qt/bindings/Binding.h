#pragma once
#include "platform/ui/Control.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace tv::qt {

class MouseRouter;

// Keeps one control model and its widget in step. Model to widget: every `changed` of the model
// refreshes the widget with its signals blocked. Widget to model: the widget's user signals call
// the model's user entry points (fromUser), after which the widget is refreshed again, so that a
// change the model refused or clamped shows as the model has it.
class Binding {
public:
    // widget mirrors the control (objectName = the control's name); outer is what the parent's
    // layout holds (a row around the widget, or the widget itself).
    Binding(ui::Control& model, QWidget* widget, QWidget* outer = nullptr);
    virtual ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    ui::Control& model() const { return model_; }
    QWidget* widget() const { return widget_; }
    QWidget* outer() const { return outer_; }

    // Starts listening to the model and brings the widget in step; called once the widget sits in
    // its parent.
    void attach(MouseRouter* router);
    void refresh();

    // Whether the control takes the spare room of its parent's layout.
    virtual bool expands() const { return false; }
    // Widgets whose mouse events and size the skin reports to the model; none for controls that
    // do it themselves.
    virtual QWidget* mouseSource() const { return widget_; }
    // More widgets inside this control whose mouse events belong to it (a page control's tab bar).
    virtual std::vector<QWidget*> extraMouseSources() const { return {}; }

protected:
    virtual void refreshSpecific() {}
    // The common properties; a control may place them elsewhere.
    virtual void applyCaption() {}
    virtual void applyVisible();
    virtual void applyEnabled();
    virtual void applyHint();

    // Runs a user entry point of the model and then shows the model's state again.
    template <typename F> void fromUser(F&& entry) {
        entry();
        refresh();
    }
    // A Qt connection that ends with this binding.
    template <typename Sender, typename Signal, typename F>
    void onUser(Sender* sender, Signal signal, F&& slot) {
        connections_.push_back(QObject::connect(sender, signal, widget_, std::forward<F>(slot)));
    }

private:
    ui::Control& model_;
    QWidget* widget_;
    QWidget* outer_;
    int modelConnection_ = 0;
    bool attached_ = false;
    MouseRouter* router_ = nullptr;
    std::vector<QMetaObject::Connection> connections_;
};

} // namespace tv::qt
