#include "platform/qt/bindings/Binding.h"

#include "platform/qt/MouseRouter.h"
#include "platform/qt/bindings/Conversions.h"

#include <QSignalBlocker>

namespace tv::qt {

Binding::Binding(ui::Control& model, QWidget* widget, QWidget* outer)
    : model_(model), widget_(widget), outer_(outer ? outer : widget) {
    widget_->setObjectName(model.name());
}

Binding::~Binding() {
    for (auto& c : connections_)
        QObject::disconnect(c);
    if (attached_) model_.changed.disconnect(modelConnection_);
    if (router_) router_->remove(*this);
}

void Binding::attach(MouseRouter* router) {
    if (attached_) return;
    attached_ = true;
    modelConnection_ = model_.changed.connect([this] { refresh(); });
    if (router) {
        router_ = router;
        router->add(*this);
    }
    refresh();
}

void Binding::refresh() {
    QSignalBlocker blockWidget(widget_);
    QSignalBlocker blockOuter(outer_);
    applyCaption();
    applyHint();
    applyEnabled();
    if (model_.cursor() == ui::Cursor::Default)
        widget_->unsetCursor();
    else
        widget_->setCursor(toQt(model_.cursor()));
    if (model_.hasColor()) {
        QPalette palette = widget_->palette();
        palette.setColor(widget_->backgroundRole(), toQColor(model_.color()));
        widget_->setPalette(palette);
        widget_->setAutoFillBackground(true);
    }
    refreshSpecific();
    applyVisible();
}

void Binding::applyVisible() {
    // A widget never shown or hidden is hidden only until its parent shows (or a layout takes it
    // into a shown parent, as when a page is built on its first showing): a hidden model hides it
    // for good.
    const bool neverSet = !outer_->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (neverSet || outer_->isHidden() == model_.visible()) outer_->setVisible(model_.visible());
}

void Binding::applyEnabled() {
    // isEnabled() also reflects a disabled parent; the explicit flag is what the model sets.
    if (outer_->testAttribute(Qt::WA_ForceDisabled) == model_.enabled()) outer_->setEnabled(model_.enabled());
}

void Binding::applyHint() {
    if (widget_->toolTip() != model_.hint()) widget_->setToolTip(model_.hint());
}

} // namespace tv::qt
