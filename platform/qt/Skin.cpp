#include "platform/qt/Skin.h"

#include "platform/qt/FormWindow.h"
#include "platform/qt/MouseRouter.h"
#include "platform/qt/TimerDriver.h"
#include "platform/qt/bindings/BindingFactory.h"
#include "platform/qt/bindings/Conversions.h"
#include "platform/qt/bindings/MenuBinder.h"

#include <QApplication>
#include <QDesktopServices>
#include <QScreen>
#include <algorithm>
#include <iterator>

namespace tv::qt {

struct Skin::FormEntry {
    ui::Form* form = nullptr;
    FormBinding* binding = nullptr;
    // The form's binding first, then its controls depth-first, then the contents of each waiting
    // page in the order they were built; taken down in reverse, so that every control lets
    // go of its widget before the widget that holds it goes.
    std::vector<std::unique_ptr<Binding>> bindings;
    // The page controls that hold waiting pages, and the connection to each.
    std::vector<std::pair<ui::Control*, int>> watched;
    ~FormEntry() {
        for (auto& [control, connection] : watched)
            control->changed.disconnect(connection);
        while (!bindings.empty())
            bindings.pop_back();
    }
};

// A page whose contents are built when its page control first makes it the active one.
struct Skin::WaitingPage {
    const ui::Container* model = nullptr;
    LayoutBinding* binding = nullptr;
    FormEntry* entry = nullptr;
};

namespace {

// Only pages wait: a page fills its page control whatever it holds, while the place a hidden
// container takes in its parent's layout depends on what is in it.
bool waitsToBeShown(const ui::Control& child, const ui::Container& parent) {
    return child.kind() == ui::ControlKind::TabSheet &&
           static_cast<const ui::PageControl&>(parent).activePage() != &child;
}

} // namespace

Skin::Skin(ui::DialogHost* dialogs) : dialogs_(dialogs), router_(std::make_unique<MouseRouter>()) {}

Skin::~Skin() {
    if (service_) service_->setScreenOrigin(nullptr);
    for (auto& [form, connection] : deferredForms_)
        form->changed.disconnect(connection);
    if (mainForm_) mainForm_->closed.disconnect(mainClosedConnection_);
    timers_.clear();
    for (const QPointer<FormWindow>& window : removedWindows_)
        delete window.data();
    while (!forms_.empty())
        forms_.pop_back();
}

FormWindow* Skin::addForm(ui::Form& form) {
    if (FormWindow* existing = window(form)) return existing;
    auto waiting = std::find_if(deferredForms_.begin(), deferredForms_.end(),
                                [&form](const auto& d) { return d.first == &form; });
    if (waiting != deferredForms_.end()) {
        form.changed.disconnect(waiting->second);
        deferredForms_.erase(waiting);
    }
    forms_.push_back(std::make_unique<FormEntry>());
    FormEntry& entry = *forms_.back();
    entry.form = &form;
    auto binding = std::make_unique<FormBinding>(form);
    entry.binding = binding.get();
    entry.bindings.push_back(std::move(binding));
    build(*entry.binding, form, entry);
    entry.binding->finish();
    // Owned before it shows: a window built by its first showing is shown by the attach below.
    if (mainForm_ && &form != mainForm_) entry.binding->window()->setTransientFor(window(*mainForm_));
    // Controls first, the window last: it shows only once everything in it is in step.
    attach(entry, 0);
    return entry.binding->window();
}

void Skin::addFormOnFirstShow(ui::Form& form) {
    if (window(form)) return;
    if (form.visible() || form.windowNeeded()) {
        addForm(form);
        return;
    }
    const int connection = form.changed.connect([this, &form] {
        if (form.visible() || form.windowNeeded()) addForm(form);
    });
    deferredForms_.emplace_back(&form, connection);
}

void Skin::removeForm(const ui::Form& form) {
    auto it = std::find_if(forms_.begin(), forms_.end(), [&form](const auto& e) { return e->form == &form; });
    if (it == forms_.end()) return;
    for (const auto& b : (*it)->bindings)
        bindings_.remove(&b->model());
    std::erase_if(waiting_, [entry = it->get()](const WaitingPage& w) { return w.entry == entry; });
    FormWindow* window = (*it)->binding->releaseWindow();
    forms_.erase(it);
    // Not at once: Qt may be delivering an event to the window's widgets further up the stack (an
    // activation change lists the widgets it tells before it tells them).
    window->deleteLater();
    removedWindows_.emplace_back(window);
}

void Skin::build(LayoutBinding& parent, const ui::Container& model, FormEntry& entry) {
    for (ui::Control* child : model.children()) {
        std::unique_ptr<Binding> binding = createBinding(*child, parent, dialogs_);
        if (!binding) continue;
        parent.place(*binding);
        auto* container = dynamic_cast<ui::Container*>(child);
        auto* layout = dynamic_cast<LayoutBinding*>(binding.get());
        entry.bindings.push_back(std::move(binding));
        if (!container || !layout) continue;
        if (waitsToBeShown(*child, model)) {
            wait(*container, *layout, model, entry);
            continue;
        }
        build(*layout, *container, entry);
        layout->finish();
    }
}

void Skin::wait(const ui::Container& page, LayoutBinding& binding, const ui::Container& pages, FormEntry& entry) {
    waiting_.push_back({&page, &binding, &entry});
    auto& control = const_cast<ui::PageControl&>(static_cast<const ui::PageControl&>(pages));
    const bool watching = std::any_of(entry.watched.begin(), entry.watched.end(),
                                      [&control](const auto& w) { return w.first == &control; });
    if (watching) return;
    entry.watched.emplace_back(&control, control.changed.connect([this, &control] {
        if (const ui::TabSheet* active = control.activePage()) buildWaiting(*active);
    }));
}

void Skin::buildWaiting(const ui::Control& page) {
    auto it = std::find_if(waiting_.begin(), waiting_.end(),
                           [&page](const WaitingPage& w) { return w.model == &page; });
    if (it == waiting_.end()) return;
    const WaitingPage waiting = *it;
    waiting_.erase(it);
    const std::size_t first = waiting.entry->bindings.size();
    build(*waiting.binding, *waiting.model, *waiting.entry);
    waiting.binding->finish();
    attach(*waiting.entry, first);
}

void Skin::attach(FormEntry& entry, std::size_t first) {
    for (std::size_t i = entry.bindings.size(); i-- > first;) {
        Binding& b = *entry.bindings[i];
        b.attach(router_.get());
        bindings_.insert(&b.model(), &b);
    }
}

void Skin::buildHolders(const ui::Control& control) {
    std::vector<const ui::Control*> holders; // from the form down
    for (const ui::Control* c = &control; c; c = c->parent())
        holders.insert(holders.begin(), c);
    for (const ui::Control* holder : holders) {
        if (holder->kind() == ui::ControlKind::Form) {
            auto* form = const_cast<ui::Form*>(static_cast<const ui::Form*>(holder));
            const bool deferred = std::any_of(deferredForms_.begin(), deferredForms_.end(),
                                              [form](const auto& d) { return d.first == form; });
            if (deferred) addForm(*form);
        } else {
            buildWaiting(*holder);
        }
    }
}

void Skin::setMainForm(ui::Form& form) {
    if (mainForm_) mainForm_->closed.disconnect(mainClosedConnection_);
    mainForm_ = &form;
    mainClosedConnection_ = form.closed.connect([this] { endProgram(); });
    QWidget* main = window(form);
    for (auto& entry : forms_)
        if (entry->form != &form) entry->binding->window()->setTransientFor(main);
}

void Skin::endProgram() {
    for (auto& entry : forms_)
        entry->form->hide();
    // Not quit(): that asks every window to close, and a window that only hides when closed (the
    // tool window, a help pop-up) would call the end off.
    QCoreApplication::exit(0);
}

void Skin::addTimer(ui::Timer& timer) {
    timers_.push_back(std::make_unique<TimerDriver>(timer));
}

void Skin::installServices(ui::AppService& service) {
    service.setPump([] { QCoreApplication::processEvents(); });
    // Busy periods may nest; only the cursors set here are taken back. The end of the outermost
    // one is the end of a piece of long work.
    auto depth = std::make_shared<int>(0);
    QPointer<MemoryAfterWork> afterWork = memoryAfterWork_.get();
    auto busy = [depth, afterWork](bool on) {
        if (on) {
            if ((*depth)++ == 0 && afterWork) afterWork->workBegan();
        } else if (*depth > 0) {
            if (--*depth == 0 && afterWork) afterWork->workEnded();
        }
    };
    auto cursors = std::make_shared<int>(0);
    service.onOverrideCursor = [busy, cursors](bool on, ui::Cursor shape) {
        if (on) {
            QApplication::setOverrideCursor(toQt(shape));
            ++*cursors;
            busy(true);
        } else if (*cursors > 0) {
            QApplication::restoreOverrideCursor();
            --*cursors;
            busy(false);
        }
    };
    service.onLongWork = busy;
    service_ = &service;
    service.setOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
    service.setScreenArea([](QPoint at) {
        QScreen* screen = QGuiApplication::screenAt(at);
        if (!screen) screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    });
    service.setScreenOrigin([this](const ui::Control& control) {
        QWidget* w = widget(control);
        if (!w) return QPoint(0, 0);
        // A form's origin is its client area, as for every other control.
        if (auto* window = qobject_cast<FormWindow*>(w)) w = window->centralWidget();
        return w->mapToGlobal(QPoint(0, 0));
    });
}

FormWindow* Skin::window(const ui::Form& form) const {
    for (auto& entry : forms_)
        if (entry->form == &form) return entry->binding->window();
    return nullptr;
}

QWidget* Skin::widget(const ui::Control& control) {
    if (!bindings_.contains(&control)) buildHolders(control);
    if (control.kind() == ui::ControlKind::Form) return window(static_cast<const ui::Form&>(control));
    Binding* b = bindings_.value(&control);
    return b ? b->widget() : nullptr;
}

MenuBinder* Skin::menuBar(const ui::Form& form) const {
    for (auto& entry : forms_)
        if (entry->form == &form) return entry->binding->menus();
    return nullptr;
}

} // namespace tv::qt
