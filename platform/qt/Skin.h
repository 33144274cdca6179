#pragma once
#include "platform/qt/MemoryAfterWork.h"
#include "platform/ui/AppService.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/Form.h"
#include "platform/ui/Timer.h"

#include <QHash>
#include <QPointer>
#include <memory>
#include <vector>

class QWidget;

namespace tv::qt {

class Binding;
class FormWindow;
class MenuBinder;
class MouseRouter;
class TimerDriver;

// Renders control models as Qt widgets and keeps both sides in step. Each added form becomes a
// top-level window whose child widgets mirror its control tree (window designs are static; menus
// follow every change). Every widget carries its control's name as objectName.
//
// Widgets no one sees are not built until they are: the contents of a page that is not the
// active one of its page control wait until it is first made active, and a form added with
// addFormOnFirstShow until it is first shown. Asking for a widget (widget()) builds what holds it
// at once.
//
// The models (forms, timers, menus) must outlive the skin.
class Skin {
public:
    // dialogs: asked by colour boxes for a colour (Qt's colour dialog when null).
    explicit Skin(ui::DialogHost* dialogs = nullptr);
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // Builds the form's window (once) and returns it.
    FormWindow* addForm(ui::Form& form);
    // Adds a form whose window is built when the form is first shown or asks for its window
    // (Form::needWindow): a window a person may never open costs no memory until then.
    void addFormOnFirstShow(ui::Form& form);
    // Takes the form's window and its widgets down (a window that is not shown again) once control
    // is back in the event loop; the form itself stays. Nothing when the form has no window.
    void removeForm(const ui::Form& form);
    // The window that closing ends the program with; the other windows stay above it.
    void setMainForm(ui::Form& form);
    // Hides every window and ends the event loop, whatever the windows' close rules say.
    void endProgram();
    // Drives a timer model with a Qt timer.
    void addTimer(ui::Timer& timer);
    // Lets the program's "process pending messages" run Qt's events, shows its busy cursor and
    // answers where a control lies on the screen. The service must outlive the skin.
    void installServices(ui::AppService& service);

    // The form's window; null while it is not built.
    FormWindow* window(const ui::Form& form) const;
    // The widget that mirrors a control of an added form (built now if it was waiting), or null.
    QWidget* widget(const ui::Control& control);
    template <typename W> W* widgetAs(const ui::Control& control) {
        return qobject_cast<W*>(widget(control));
    }
    // The menu bar's binder of a form, or null.
    MenuBinder* menuBar(const ui::Form& form) const;

    // Gives the heap's free pages back a while after the outermost busy period ends.
    MemoryAfterWork& memoryAfterWork() { return *memoryAfterWork_; }

private:
    struct FormEntry;
    struct WaitingPage;
    void build(class LayoutBinding& parent, const ui::Container& model, FormEntry& entry);
    // Leaves the page's contents to be built when its page control first makes it the active one.
    void wait(const ui::Container& page, LayoutBinding& binding, const ui::Container& pages, FormEntry& entry);
    // Builds the contents of a waiting page and attaches them; nothing for another control.
    void buildWaiting(const ui::Control& page);
    // Attaches the entry's bindings from first on, last first, and finds them by their models.
    void attach(FormEntry& entry, std::size_t first);
    // Builds the deferred form and the waiting pages that hold control.
    void buildHolders(const ui::Control& control);

    ui::DialogHost* dialogs_;
    std::unique_ptr<MouseRouter> router_;
    std::vector<std::unique_ptr<FormEntry>> forms_;
    std::vector<std::unique_ptr<TimerDriver>> timers_;
    // Forms added to be built on their first showing, with the connection that watches them.
    std::vector<std::pair<ui::Form*, int>> deferredForms_;
    std::vector<WaitingPage> waiting_;
    // Windows of removed forms whose deferred deletion has not come yet: taken down with the skin
    // at the latest, while the models their widgets are connected to still stand.
    std::vector<QPointer<FormWindow>> removedWindows_;
    QHash<const ui::Control*, Binding*> bindings_;
    ui::AppService* service_ = nullptr;
    std::unique_ptr<MemoryAfterWork> memoryAfterWork_ = std::make_unique<MemoryAfterWork>();
    ui::Form* mainForm_ = nullptr;
    int mainClosedConnection_ = 0;
};

} // namespace tv::qt
