/*
 * Shows a scroll bar model in a QScrollBar: refreshing copies range, page and position to the
 * widget, and the widget's value changes go back as the model's position.
 */
#include "platform/qt/bindings/ScrollBarBinding.h"

#include <algorithm>

namespace tv::qt {

ScrollBarBinding::ScrollBarBinding(ui::ScrollBar& model, QWidget* parent)
    : Binding(model,
              new QScrollBar(model.orientation() == ui::ScrollBar::Orientation::Vertical ? Qt::Vertical
                                                                                         : Qt::Horizontal,
                             parent)),
      bar_(model) {
    view_ = static_cast<QScrollBar*>(widget());
    onUser(view_, &QScrollBar::valueChanged,
           [this](int value) { fromUser([&] { bar_.setPosition(value); }); });
}

void ScrollBarBinding::refreshSpecific() {
    // The range goes first, because Qt clamps a value set later to the range in force.
    if (view_->minimum() != bar_.min() || view_->maximum() != bar_.lastPosition())
        view_->setRange(bar_.min(), bar_.lastPosition());
    const int page = std::max(1, bar_.pageSize());
    if (view_->pageStep() != page) view_->setPageStep(page);
    // A tenth of a page, at least 1: page 250 steps by 25, page 5 by 1.
    view_->setSingleStep(std::max(1, page / 10));
    if (view_->value() != bar_.position()) view_->setValue(bar_.position());
}

} // namespace tv::qt
