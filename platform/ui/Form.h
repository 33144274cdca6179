#pragma once
#include "platform/ui/Control.h"
#include "platform/ui/MenuItem.h"

namespace tv::ui {

// How the window system frames a window: a normal resizable window, a dialog without minimise
// and maximise buttons, or no frame at all (a splash window).
enum class FormBorder { Sizeable, Dialog, None };

// A window. Its controls are members of the derived window struct, declared with the form (or
// one of its containers) as parent. Position and size are outer bounds in logical pixels.
class Form : public Container {
public:
    explicit Form(QString name, QString caption = {})
        : Container(ControlKind::Form, std::move(name), nullptr) {
        setCaption(caption);
        setVisible(false);
    }

    int left() const { return left_; }
    int top() const { return top_; }
    void setBounds(int left, int top, int width, int height) {
        bool resized = width != this->width() || height != this->height();
        left_ = left;
        top_ = top;
        setSize(width, height);
        changed.emit();
        if (resized && OnResize) OnResize(*this);
    }
    void setPosition(int left, int top) { setBounds(left, top, width(), height()); }
    // The window system moved or resized the window (the skin calls this).
    void reportBounds(int left, int top, int width, int height) {
        bool resized = width != this->width() || height != this->height();
        left_ = left;
        top_ = top;
        reportSize(width, height);
        if (resized && OnResize) OnResize(*this);
    }
    int clientWidth() const { return clientWidth_ > 0 ? clientWidth_ : width(); }
    int clientHeight() const { return clientHeight_ > 0 ? clientHeight_ : height(); }
    void reportClientSize(int w, int h) { clientWidth_ = w, clientHeight_ = h; }
    // The smallest client area the window system lets a person size the window to (0: none).
    int minClientWidth() const { return minClientWidth_; }
    int minClientHeight() const { return minClientHeight_; }
    void setMinClientSize(int w, int h) {
        if (w == minClientWidth_ && h == minClientHeight_) return;
        minClientWidth_ = w, minClientHeight_ = h;
        changed.emit();
    }

    bool stayOnTop() const { return stayOnTop_; }
    void setStayOnTop(bool on) { assign(stayOnTop_, on); }
    bool toolWindow() const { return toolWindow_; }
    void setToolWindow(bool on) { assign(toolWindow_, on); }
    FormBorder border() const { return border_; }
    void setBorder(FormBorder border) { assign(border_, border); }

    // The menu bar, if any: a root item whose sub-items are the bar's menus.
    MenuItem* menuBar() const { return menuBar_; }
    void setMenuBar(MenuItem* bar) {
        menuBar_ = bar;
        changed.emit();
    }

    void show() {
        if (visible()) return;
        setVisible(true);
        if (OnShow) OnShow(*this);
    }
    void hide() { setVisible(false); }
    // The window is about to be sized and shown: a skin that builds windows on their first
    // showing builds this one now, so that the size it reports back is the laid-out one.
    void needWindow() { assign(windowNeeded_, true); }
    bool windowNeeded() const { return windowNeeded_; }
    // Shows the window above the program's other windows and gives it the focus, also when it is
    // showing already (behind another window).
    void bringToFront() {
        show();
        raised.emit();
    }
    // Asks OnCloseQuery, then runs OnClose and hides. Returns whether the window closed.
    bool close() {
        bool canClose = true;
        if (OnCloseQuery) OnCloseQuery(*this, canClose);
        if (!canClose) return false;
        if (OnClose) OnClose(*this);
        hide();
        closed.emit();
        return true;
    }
    // The window became the active one (the skin calls this).
    void activate() {
        if (OnActivate) OnActivate(*this);
    }

    Event OnShow;
    Event OnActivate;
    Event OnClose;
    Event OnResize;
    std::function<void(Control&, bool& canClose)> OnCloseQuery;
    Signal<> closed;
    Signal<> raised; // bringToFront: the skin raises and activates the window

private:
    int left_ = 0;
    int top_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int minClientWidth_ = 0;
    int minClientHeight_ = 0;
    bool stayOnTop_ = false;
    bool toolWindow_ = false;
    FormBorder border_ = FormBorder::Sizeable;
    bool windowNeeded_ = false;
    MenuItem* menuBar_ = nullptr;
};

} // namespace tv::ui
