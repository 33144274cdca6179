#pragma once
#include "platform/qt/bindings/Binding.h"
#include "platform/ui/HsvColorPicker.h"

namespace tv::qt {

class HsvPickerWidget;

// The widget reports its own mouse events and size to the model.
class HsvPickerBinding : public Binding {
public:
    HsvPickerBinding(ui::HsvColorPicker& model, QWidget* parent);
    QWidget* mouseSource() const override { return nullptr; }

protected:
    void refreshSpecific() override;

private:
    HsvPickerWidget* view_;
};

} // namespace tv::qt
