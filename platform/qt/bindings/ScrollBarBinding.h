#pragma once
#include "platform/qt/bindings/Binding.h"
#include "platform/ui/ScrollBar.h"

#include <QScrollBar>

namespace tv::qt {

// A scroll bar: the thumb is the model's page size long and its position runs from Min to
// Max - PageSize; a user move sets the model's position (OnChange).
class ScrollBarBinding : public Binding {
public:
    ScrollBarBinding(ui::ScrollBar& model, QWidget* parent);

protected:
    void refreshSpecific() override;

private:
    ui::ScrollBar& bar_;
    QScrollBar* view_;
};

} // namespace tv::qt
