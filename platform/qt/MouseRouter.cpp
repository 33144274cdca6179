#include "platform/qt/MouseRouter.h"

#include "platform/qt/bindings/Binding.h"
#include "platform/qt/bindings/Conversions.h"

#include <QMouseEvent>
#include <QResizeEvent>

namespace tv::qt {

void MouseRouter::add(Binding& binding) {
    QWidget* source = binding.mouseSource();
    if (!source) return;
    sources_.insert(source, &binding);
    source->installEventFilter(this);
    source->setMouseTracking(true);
    for (QWidget* extra : binding.extraMouseSources()) {
        sources_.insert(extra, &binding);
        extra->installEventFilter(this);
        extra->setMouseTracking(true);
    }
}

void MouseRouter::remove(Binding& binding) {
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (it.value() == &binding)
            it = sources_.erase(it);
        else
            ++it;
    }
    if (pressOwner_ == &binding) pressOwner_ = nullptr;
}

// The bound control whose own area holds the position: the deepest bound widget on the way from
// the child under the mouse up to source.
Binding* MouseRouter::ownerAt(QWidget* source, QPoint position) const {
    Binding* owner = sources_.value(source);
    for (QWidget* w = source->childAt(position); w && w != source; w = w->parentWidget()) {
        if (Binding* hit = sources_.value(w)) return hit;
    }
    return owner;
}

bool MouseRouter::eventFilter(QObject* watched, QEvent* event) {
    Binding* binding = sources_.value(watched);
    if (!binding) return false;
    auto* source = static_cast<QWidget*>(watched);
    ui::Control& model = binding->model();

    switch (event->type()) {
    case QEvent::Resize:
        if (source == binding->mouseSource()) {
            QSize size = static_cast<QResizeEvent*>(event)->size();
            model.reportSize(size.width(), size.height());
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }

    auto* mouse = static_cast<QMouseEvent*>(event);
    QPoint local = mouse->position().toPoint();
    bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    bool release = event->type() == QEvent::MouseButtonRelease;
    // A release that a child already handled comes here again on its way to the parents.
    if (release && event == lastRelease_) return false;
    bool dragging = !press && pressOwner_ && (release || mouse->buttons() != Qt::NoButton);
    if (dragging) {
        if (binding != pressOwner_) return false;
    } else if (ownerAt(source, local) != binding) {
        return false;
    }
    QWidget* target = binding->mouseSource();
    QPoint position = source == target ? local : source->mapTo(target, local);
    ui::MouseEvent me = toModel(*mouse, position);

    // A tab bar changes the page on the press; the program sees the page change first and then
    // the mouse-down, so the tab bar handles the press before the model hears of it.
    bool handledHere = false;
    if (press && source != target) {
        static_cast<QObject*>(source)->event(event);
        handledHere = true;
    }

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        pressOwner_ = binding;
        lastRelease_ = nullptr;
        if (model.OnMouseDown) model.OnMouseDown(model, me);
        break;
    case QEvent::MouseMove:
        if (model.OnMouseMove) model.OnMouseMove(model, me);
        break;
    default:
        if (mouse->buttons() == Qt::NoButton) pressOwner_ = nullptr;
        lastRelease_ = event;
        if (model.OnMouseUp) model.OnMouseUp(model, me);
        break;
    }
    return handledHere;
}

} // namespace tv::qt
