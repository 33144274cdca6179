/*
 * Maps a control model's kind to the binding class that shows it, and so creates the widget as a
 * side effect. The value of kind() picks both the class to build and the static_cast applied to
 * the model. Two kinds need a second look: a list box may be a list view, and a tab sheet depends
 * on the parent it lands in. The caller owns the result and has to place it in the parent itself.
 */
#include "platform/qt/bindings/BindingFactory.h"

#include "platform/qt/bindings/ContainerBindings.h"
#include "platform/qt/bindings/DisplayBindings.h"
#include "platform/qt/bindings/HsvPickerBinding.h"
#include "platform/qt/bindings/InputBindings.h"
#include "platform/qt/bindings/ListBindings.h"
#include "platform/qt/bindings/ScrollBarBinding.h"
#include "platform/ui/Controls.h"

namespace tv::qt {

// The casts are unchecked, so a control must report the kind that belongs to its class; a new case
// has to pair the two correctly. Of all the bindings only the colour box is handed dialogs.
std::unique_ptr<Binding> createBinding(ui::Control& control, LayoutBinding& parent, ui::DialogHost* dialogs) {
    using K = ui::ControlKind;
    QWidget* host = parent.host();
    switch (control.kind()) {
    case K::Label:
        return std::make_unique<LabelBinding>(static_cast<ui::Label&>(control), host);
    case K::Button:
        return std::make_unique<ButtonBinding>(static_cast<ui::Button&>(control), host);
    case K::CheckBox:
        return std::make_unique<CheckBoxBinding>(static_cast<ui::CheckBox&>(control), host);
    case K::RadioButton:
        return std::make_unique<RadioButtonBinding>(static_cast<ui::RadioButton&>(control), host);
    case K::TrackBar:
        return std::make_unique<TrackBarBinding>(static_cast<ui::TrackBar&>(control), host);
    case K::SpinEdit:
        return std::make_unique<SpinEditBinding>(static_cast<ui::SpinEdit&>(control), host);
    case K::FloatSpinEdit:
        return std::make_unique<FloatSpinEditBinding>(static_cast<ui::FloatSpinEdit&>(control), host);
    case K::ComboBox:
        return std::make_unique<ComboBoxBinding>(static_cast<ui::ComboBox&>(control), host);
    case K::ListBox:
        // A list view reports the kind ListBox too, so its dynamic type is asked first; otherwise
        // it would be bound as a plain list box.
        if (auto* view = dynamic_cast<ui::ListView*>(&control))
            return std::make_unique<ListViewBinding>(*view, host);
        return std::make_unique<ListBoxBinding>(static_cast<ui::ListBox&>(control), host);
    case K::Edit:
        return std::make_unique<EditBinding>(static_cast<ui::Edit&>(control), host);
    case K::Memo:
        return std::make_unique<MemoBinding>(static_cast<ui::Memo&>(control), host);
    case K::GroupBox:
        return std::make_unique<GroupBoxBinding>(static_cast<ui::GroupBox&>(control), host);
    case K::Panel:
        return std::make_unique<PanelBinding>(static_cast<ui::Container&>(control), host);
    case K::ScrollBox:
        return std::make_unique<ScrollBoxBinding>(static_cast<ui::ScrollBox&>(control), host);
    case K::PageControl:
        return std::make_unique<PageControlBinding>(static_cast<ui::PageControl&>(control), host);
    case K::TabSheet:
        // The sheet's binding works on the tab widget itself, because caption, visibility and
        // enabled state are set per tab there.
        if (auto* tabs = qobject_cast<QTabWidget*>(parent.widget()))
            return std::make_unique<TabSheetBinding>(static_cast<ui::TabSheet&>(control), tabs);
        // A sheet outside a page control is laid out as a panel.
        return std::make_unique<PanelBinding>(static_cast<ui::Container&>(control), host);
    case K::StatusBar:
        return std::make_unique<StatusBarBinding>(static_cast<ui::StatusBar&>(control), host);
    case K::Gauge:
        return std::make_unique<GaugeBinding>(static_cast<ui::Gauge&>(control), host);
    case K::ImageView:
        return std::make_unique<ImageViewBinding>(static_cast<ui::ImageView&>(control), host);
    case K::ColorBox:
        return std::make_unique<ColorBoxBinding>(static_cast<ui::ColorBox&>(control), host, dialogs);
    case K::ScrollBar:
        return std::make_unique<ScrollBarBinding>(static_cast<ui::ScrollBar&>(control), host);
    case K::HsvColorPicker:
        return std::make_unique<HsvPickerBinding>(static_cast<ui::HsvColorPicker&>(control), host);
    case K::HtmlView:
        return std::make_unique<HtmlViewBinding>(static_cast<ui::HtmlView&>(control), host);
    case K::Form:
        break; // a form is a window of its own, never a child
    }
    // Reached for a form and for a value without a case, so the caller has to test for null before
    // it places the result.
    return nullptr;
}

} // namespace tv::qt
