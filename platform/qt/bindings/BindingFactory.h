#pragma once
#include "platform/qt/bindings/Binding.h"
#include "platform/ui/DialogHost.h"

#include <memory>

namespace tv::qt {

class LayoutBinding;

// The binding (and so the widget, created inside parent's host) for one control model, by its
// kind; null for a kind the skin does not show.
std::unique_ptr<Binding> createBinding(ui::Control& control, LayoutBinding& parent, ui::DialogHost* dialogs);

} // namespace tv::qt
