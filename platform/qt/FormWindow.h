#pragma once
#include "platform/qt/bindings/ContainerBindings.h"
#include "platform/ui/Form.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

namespace tv::qt {

class MenuBinder;

// The top-level window of a form. Its close button asks the form (Form::close) and leaves the
// hiding to the model, so a refused close keeps it open; moves, resizes and activation are
// reported to the form.
class FormWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit FormWindow(ui::Form& form);
    ~FormWindow() override;
    // Ends every report to the form (the window is about to go).
    void detach() { form_ = nullptr; }
    // Moves and resizes the window to the form's outer bounds when the form has new ones.
    void applyModelBounds();
    // A form with a minimum client size: the window holds it as its own minimum, and its screen's
    // free area as its maximum, so that no resize goes below the one or past the other.
    void applySizeLimits();
    // The window this one belongs to (the main window, for the other forms): the window system
    // keeps this one above its owner and above nothing else (a form's "stay on top" means that).
    // A tool window or a dialog becomes the owner's child window (Qt::Tool or Qt::Dialog with a
    // parent), a normal window is transient for it; a splash window has no owner.
    void setTransientFor(QWidget* owner);
    QWidget* transientFor() const { return owner_; }
    // Where the form's controls are laid out: the client area, or the page of its scroll area.
    QWidget* clientHost() const { return host_; }
    // A tool window grows to its content as far as its screen allows and keeps within the
    // screen's free area; what does not fit scrolls.
    void fitToScreen();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report();
    int menuHeight() const;
    // The frame around the client area: the window system's, or the owner's until the window
    // system has framed this window.
    QMargins frameMargins() const;
    QSize frameExtra() const;
    // The frame's rectangle on the screen, what the form's bounds are.
    QRect outerBounds() const;
    // The largest client area the screen's free area leaves beside the frame.
    QSize contentLimit() const;
    // A content size within that area, with room for the scroll bar of what does not fit.
    QSize withinLimit(QSize need) const;
    void applyContentLimits();
    QRect availableArea(QPoint at) const;
    ui::Form* form_;
    QRect lastBounds_;
    bool applying_ = false;
    QPointer<QWidget> owner_;
    class QScrollArea* scroll_ = nullptr;
    QWidget* host_ = nullptr;
    bool fitting_ = false;
    bool frameKnown_ = false; // shown on the screen once: the frame is the window system's
};

// The form's binding: caption, window flags, bounds, visibility and the menu bar. A status bar
// that is a direct child becomes the window's status bar, and gauges beside it join it.
class FormBinding : public LayoutBinding {
public:
    explicit FormBinding(ui::Form& form);
    ~FormBinding() override;
    FormWindow* window() const { return window_.get(); }
    // The window let go of the form and handed to the caller; the binding then has none.
    FormWindow* releaseWindow();
    MenuBinder* menus() const;
    void place(Binding& child) override;
    void finish() override;
    QWidget* mouseSource() const override { return nullptr; }

protected:
    void applyCaption() override;
    void applyVisible() override;
    void applyEnabled() override;
    void refreshSpecific() override;

private:
    FormBinding(ui::Form& form, FormWindow* window);
    void applyFlags();
    void applyMenuBar();
    ui::Form& form_;
    std::unique_ptr<FormWindow> window_;
    QStatusBar* statusBar_ = nullptr;
    QString statusBarName_;
    std::vector<Binding*> gauges_;
    ui::MenuItem* menuRoot_ = nullptr;
    std::unique_ptr<MenuBinder> menus_;
    int raisedConnection_ = 0;
};

} // namespace tv::qt
