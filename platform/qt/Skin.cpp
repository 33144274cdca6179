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

namespace tv::qt {

struct Skin::FormEntry {
    ui::Form* form = nullptr;
    FormBinding* binding = nullptr;
    // The form's binding first, then its controls depth-first; taken down in reverse, so that
    // every control lets go of its widget before the window goes.
    std::vector<std::unique_ptr<Binding>> bindings;
    ~FormEntry() {
        while (!bindings.empty())
            bindings.pop_back();
    }
};

Skin::Skin(ui::DialogHost* dialogs) : dialogs_(dialogs), router_(std::make_unique<MouseRouter>()) {}

Skin::~Skin() {
    if (service_) service_->setScreenOrigin(nullptr);
    if (mainForm_) mainForm_->closed.disconnect(mainClosedConnection_);
    timers_.clear();
    for (const QPointer<FormWindow>& window : removedWindows_)
        delete window.data();
    while (!forms_.empty())
        forms_.pop_back();
}

FormWindow* Skin::addForm(ui::Form& form) {
    if (FormWindow* existing = window(form)) return existing;
    auto entry = std::make_unique<FormEntry>();
    entry->form = &form;
    auto binding = std::make_unique<FormBinding>(form);
    entry->binding = binding.get();
    entry->bindings.push_back(std::move(binding));
    build(*entry->binding, form, *entry);
    entry->binding->finish();
    // Controls first, the window last: it shows only once everything in it is in step.
    for (std::size_t i = entry->bindings.size(); i-- > 0;) {
        Binding& b = *entry->bindings[i];
        b.attach(router_.get());
        bindings_.insert(&b.model(), &b);
    }
    if (mainForm_ && &form != mainForm_) entry->binding->window()->setTransientFor(window(*mainForm_));
    FormWindow* result = entry->binding->window();
    forms_.push_back(std::move(entry));
    return result;
}

void Skin::removeForm(const ui::Form& form) {
    auto it = std::find_if(forms_.begin(), forms_.end(), [&form](const auto& e) { return e->form == &form; });
    if (it == forms_.end()) return;
    for (const auto& b : (*it)->bindings)
        bindings_.remove(&b->model());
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
        if (container && layout) {
            build(*layout, *container, entry);
            layout->finish();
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
    // Busy periods may nest; only the cursors set here are taken back.
    auto depth = std::make_shared<int>(0);
    service.onOverrideCursor = [depth](bool on, ui::Cursor shape) {
        if (on) {
            QApplication::setOverrideCursor(toQt(shape));
            ++*depth;
        } else if (*depth > 0) {
            QApplication::restoreOverrideCursor();
            --*depth;
        }
    };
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

QWidget* Skin::widget(const ui::Control& control) const {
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
