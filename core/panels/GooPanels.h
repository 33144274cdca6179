/*
 * Builds two separate control trees on one form, one for brushing goo and one for the goo pattern,
 * and gives them their start values. The second tree largely mirrors the first under names ending
 * in 2, but holds its own controls, so a setting changed in one does not reach the other through
 * them. Parents are declared before their children because members are created in that order, and
 * the constructor body adjusts the finished controls.
 */
#pragma once
#include "core/state/GooState.h"
#include "platform/ui/Controls.h"

namespace tv::panels {

// The two goo panels of the tool window: the goo brush (kind 19) and the goo pattern (kind 20).
struct GooPanelControls {
    explicit GooPanelControls(ui::Form& form) : form_(&form) {
        // Both panels start with the warp mode selected and their extra parameter (caption, bar
        // and value) disabled. The casts are needed because a braced list in a range-for must have
        // elements of one type, and labels and track bars have different pointer types.
        for (ui::Control* c :
             {static_cast<ui::Control*>(&GooParamLabel), static_cast<ui::Control*>(&GooParamBar),
              static_cast<ui::Control*>(&GooParamLbl), static_cast<ui::Control*>(&GooParamLabel2),
              static_cast<ui::Control*>(&GooParamBar2), static_cast<ui::Control*>(&GooParamLbl2)})
            c->setEnabled(false);
        GooBrushMeshPreview.setSize(125, 125);
        GooBrushMeshPreview2.setSize(107, 107);
        // The drawing grid is shown whole at scale 1, neither zoomed nor scrolled: the view takes
        // the grid's size (the window design's 146 pixels would hide its last line) and keeps it.
        GooImg2.setSize(GooState::kGridSide, GooState::kGridSide);
        GooImg2.setStretch(true);
    }

private:
    // The form is kept by address and not owned. It stands before both panels because their
    // initializers use it as parent.
    ui::Form* form_;

public:
    ui::Panel GooPanel{"GooPanel", form_};
    ui::GroupBox GooBox{"GooBox", &GooPanel};
    ui::Label Label73{"Label73", &GooBox};
    ui::TrackBar GooBrushSizeBar{"GooBrushSizeBar", &GooBox, 5, 100, 50};
    ui::Label GooSizeLbl{"GooSizeLbl", &GooBox, "50"};
    ui::Label Label76{"Label76", &GooBox};
    // A two-sided range with 0, the start value, in the middle; the sign tells the two directions
    // apart.
    ui::TrackBar GooPinchBar{"GooPinchBar", &GooBox, -100, 100, 0};
    ui::Label GooPinchLbl{"GooPinchLbl", &GooBox, "0"};
    ui::Label Label74{"Label74", &GooBox};
    ui::TrackBar GooPressureBar{"GooPressureBar", &GooBox, 0, 100, 50};
    ui::Label GooPresLbl{"GooPresLbl", &GooBox, "50"};
    ui::Label Label77{"Label77", &GooBox};
    ui::TrackBar GooFeatherBar{"GooFeatherBar", &GooBox, 0, 100, 12};
    ui::Label GoofeatherLbl{"GoofeatherLbl", &GooBox, "12"};
    ui::ImageView GooBrushMeshPreview{"GooBrushMeshPreview", &GooBox};
    ui::Button GooResetBtn{"GooResetBtn", &GooBox};
    ui::Button ReverseBtn{"ReverseBtn", &GooBox, "<-"};
    ui::GroupBox GooDistortBox{"GooDistortBox", &GooPanel};
    ui::Label GooParamLabel{"GooParamLabel", &GooDistortBox};
    ui::TrackBar GooParamBar{"GooParamBar", &GooDistortBox, 0, 100, 20};
    ui::Label GooParamLbl{"GooParamLbl", &GooDistortBox, "20"};
    ui::RadioButton RBWarp{"RBWarp", &GooDistortBox, true};
    ui::RadioButton RBTwirl{"RBTwirl", &GooDistortBox, false};
    ui::RadioButton RBZoom{"RBZoom", &GooDistortBox, false};
    ui::RadioButton RBFlower{"RBFlower", &GooDistortBox, false};
    // The direction pair sits in a panel of its own, apart from the four mode buttons, so one
    // button of each set can be selected at the same time.
    ui::Panel GooDirPanel{"GooDirPanel", &GooDistortBox};
    ui::RadioButton RBGooLeft{"RBGooLeft", &GooDirPanel, true};
    ui::RadioButton RBGooRight{"RBGooRight", &GooDirPanel, false};

    // A second top-level panel: its parent is the form, not GooPanel, so either can be shown
    // without the other.
    ui::Panel GooPanel2{"GooPanel2", form_};
    ui::PageControl PageControl5{"PageControl5", &GooPanel2};
    ui::TabSheet TabGooSet{"TabGooSet", &PageControl5};
    ui::GroupBox GooBox2{"GooBox2", &TabGooSet};
    ui::Label Label78{"Label78", &GooBox2};
    // The range ends at 50 here, not at 100 as in GooBrushSizeBar, so a size from the first panel
    // may not fit this bar.
    ui::TrackBar GooBrushSizeBar2{"GooBrushSizeBar2", &GooBox2, 5, 50, 20};
    ui::Label GooSizeLbl2{"GooSizeLbl2", &GooBox2, "20"};
    ui::Label Label80{"Label80", &GooBox2};
    ui::TrackBar GooPinchBar2{"GooPinchBar2", &GooBox2, -100, 100, 0};
    ui::Label GooPinchLbl2{"GooPinchLbl2", &GooBox2, "0"};
    ui::Label Label81{"Label81", &GooBox2};
    ui::TrackBar GooPressureBar2{"GooPressureBar2", &GooBox2, 0, 100, 50};
    ui::Label GooPresLbl2{"GooPresLbl2", &GooBox2, "50"};
    ui::Label Label83{"Label83", &GooBox2};
    ui::TrackBar GooFeatherBar2{"GooFeatherBar2", &GooBox2, 0, 100, 12};
    ui::Label GoofeatherLbl2{"GoofeatherLbl2", &GooBox2, "12"};
    // Unlike in the first panel, the parameter controls stand with the brush bars and not in the
    // distortion box.
    ui::Label GooParamLabel2{"GooParamLabel2", &GooBox2};
    ui::TrackBar GooParamBar2{"GooParamBar2", &GooBox2, 0, 100, 20};
    ui::Label GooParamLbl2{"GooParamLbl2", &GooBox2, "20"};
    ui::ImageView GooBrushMeshPreview2{"GooBrushMeshPreview2", &GooBox2};
    ui::ImageView GooImg2{"GooImg2", &TabGooSet};
    ui::Button GooResetBtn2{"GooResetBtn2", &TabGooSet};
    ui::Button ReverseBtn2{"ReverseBtn2", &TabGooSet, "<-"};
    ui::Label GooRateLabel2{"GooRateLabel2", &TabGooSet};
    ui::GroupBox GooDistortBox2{"GooDistortBox2", &TabGooSet};
    // Modes and directions share one parent here, so the group names keep the two sets apart.
    // Without them, RBWarp2 and RBGooLeft2 could not both start selected.
    ui::RadioButton RBWarp2{"RBWarp2", &GooDistortBox2, true, "GooMode2"};
    ui::RadioButton RBTwirl2{"RBTwirl2", &GooDistortBox2, false, "GooMode2"};
    ui::RadioButton RBZoom2{"RBZoom2", &GooDistortBox2, false, "GooMode2"};
    ui::RadioButton RBFlower2{"RBFlower2", &GooDistortBox2, false, "GooMode2"};
    ui::RadioButton RBGooLeft2{"RBGooLeft2", &GooDistortBox2, true, "GooDirection2"};
    ui::RadioButton RBGooRight2{"RBGooRight2", &GooDistortBox2, false, "GooDirection2"};
    ui::GroupBox GooSetBox{"GooSetBox", &TabGooSet};
    ui::Label Label84{"Label84", &GooSetBox};
    ui::TrackBar GooPatSizeBar{"GooPatSizeBar", &GooSetBox, 5, 50, 15};
    // Shows the value of GooPatSizeBar, starting at the same 15; Label88 does so for the
    // randomness bar.
    ui::Label Label87{"Label87", &GooSetBox, "15"};
    // The randomness bar's caption, which the window design draws without a control of its own.
    ui::Label GooRandLbl{"GooRandLbl", &GooSetBox, "Randomness"};
    ui::TrackBar GooPatRandBar{"GooPatRandBar", &GooSetBox, 0, 100, 0};
    ui::Label Label88{"Label88", &GooSetBox, "0"};
};

} // namespace tv::panels
