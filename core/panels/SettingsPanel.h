#pragma once
#include "platform/ui/Controls.h"

namespace tv::panels {

// The preferences panel (general settings, mask, glass and texture inputs) and the text-source
// panel of the tool window.
struct SettingsPanelControls {
    explicit SettingsPanelControls(ui::Form& form) : form_(&form) {
        CBApplymask.setEnabled(false);
        // Small swatches: the whole picture stretched over 66 x 66.
        for (ui::ImageView* swatch : {&MaskImg, &GlassImg}) {
            swatch->setSize(66, 66);
            swatch->setStretch(true);
        }
    }

private:
    ui::Form* form_;

public:
    ui::Panel SettingsPanel{"SettingsPanel", form_};
    ui::GroupBox GroupBox12{"GroupBox12", &SettingsPanel};
    ui::CheckBox CBAutoLoad{"CBAutoLoad", &GroupBox12, true};
    ui::CheckBox CBAutoUpdate{"CBAutoUpdate", &GroupBox12, true};
    ui::CheckBox AutoSave{"AutoSave", &GroupBox12, false};
    ui::CheckBox CBFolder{"CBFolder", &GroupBox12, true};
    ui::CheckBox CBForceAspectRatio{"CBForceAspectRatio", &GroupBox12, true};
    ui::CheckBox NoRim{"NoRim", &GroupBox12, true};
    ui::TrackBar RimBar{"RimBar", &GroupBox12, 1, 25, 4};
    ui::Label StyleLbl{"StyleLbl", &GroupBox12};
    ui::ComboBox StyleCombo{"StyleCombo", &GroupBox12};

    ui::GroupBox GroupBox7{"GroupBox7", &SettingsPanel};
    ui::ImageView MaskImg{"MaskImg", &GroupBox7};
    ui::Button LoadmaskBtn{"LoadmaskBtn", &GroupBox7};
    ui::CheckBox CBApplymask{"CBApplymask", &GroupBox7, false};
    ui::ImageView GlassImg{"GlassImg", &GroupBox7};
    ui::Button LoadFXBtn{"LoadFXBtn", &GroupBox7};
    ui::ListBox MultiText{"MultiText", &GroupBox7};
    ui::Label Label89{"Label89", &GroupBox7};
    ui::TrackBar TextureBar{"TextureBar", &GroupBox7, 0, 50, 20};
    ui::CheckBox CBApplyTexture{"CBApplyTexture", &GroupBox7, false};

    // Text source: the group box has no caption of its own; its help title is the panel's.
    ui::Panel TextPanel{"TextPanel", form_};
    ui::GroupBox GroupBox2{"GroupBox2", &TextPanel};
    ui::CheckBox UseText{"UseText", &GroupBox2, false};
    ui::Edit Edit1{"Edit1", &GroupBox2};
    ui::Button FontBtn{"FontBtn", &GroupBox2};
};

} // namespace tv::panels
