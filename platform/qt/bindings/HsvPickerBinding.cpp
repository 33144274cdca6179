/*
 * Connects the colour picker model to its widget, which is built from the model; a refresh just
 * makes the widget update itself.
 */
#include "platform/qt/bindings/HsvPickerBinding.h"

#include "platform/qt/HsvPickerWidget.h"

namespace tv::qt {

HsvPickerBinding::HsvPickerBinding(ui::HsvColorPicker& model, QWidget* parent)
    : Binding(model, new HsvPickerWidget(model, parent)) {
    view_ = static_cast<HsvPickerWidget*>(widget());
}

void HsvPickerBinding::refreshSpecific() {
    view_->refresh();
}

} // namespace tv::qt
