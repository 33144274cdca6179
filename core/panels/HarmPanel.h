/*
 * Builds the controls for two pendulum drawings, harmonograph and pantograph, which share one
 * panel. Each has its own parameter pages and script list, while the colour, option and position
 * pages exist once for both. The constructor hides the pantograph's pages, presets and list, so
 * the panel opens in its harmonograph form. Members are created in declaration order, parents
 * first, and the constructor body runs after them. Several value labels start with a percentage of
 * the bar's range instead of its raw position.
 */
#pragma once
#include "platform/ui/Controls.h"

namespace tv::panels {

// The pendulum panel of the tool window: harmonograph and pantograph parameters, colours,
// options and their video scripts.
struct HarmPanelControls {
    explicit HarmPanelControls(ui::Form& form) : form_(&form) {
        // Three groups start hidden: the pantograph's own controls, the simulation's progress
        // gauge, and the older layout. HarmoList, PageControl2 and DensPanel are left out, so they
        // remain as the harmonograph's counterparts. A new control that belongs to the pantograph
        // alone needs an entry here too.
        for (ui::Control* c :
             {static_cast<ui::Control*>(&PageControl1), static_cast<ui::Control*>(&ProPanel),
              static_cast<ui::Control*>(&UDFreq1), static_cast<ui::Control*>(&UDFreq2),
              static_cast<ui::Control*>(&UDFreq3), static_cast<ui::Control*>(&UDFreq4),
              static_cast<ui::Control*>(&UDPap), static_cast<ui::Control*>(&UDOff),
              static_cast<ui::Control*>(&SimProgBar), static_cast<ui::Control*>(&PageControl3),
              static_cast<ui::Control*>(&PresetPanel), static_cast<ui::Control*>(&PantoList)})
            c->setVisible(false);
        // With a maximum of 100 the gauge can be fed percentages directly.
        SimProgBar.setMaxValue(100);
        // One step is 50, so the start value 1000 goes to 1050 or 950; single steps would be slow
        // over 500 to 10000.
        Amount.setIncrement(50);
        // The hand cursor marks the two colour boxes as things to click.
        ColPen.setCursor(ui::Cursor::HandPoint);
        ColCanv.setCursor(ui::Cursor::HandPoint);
        // This is the one tab whose caption is set in this struct.
        TabPos.setCaption("Position");
    }

private:
    // HarmPanel's initializer reads this pointer, so it has to be declared, and thereby set,
    // before the controls.
    ui::Form* form_;

public:
    ui::Panel HarmPanel{"HarmPanel", form_};
    ui::Button LuckyHarmBtn{"LuckyHarmBtn", &HarmPanel};
    ui::Button AnimateBtn{"AnimateBtn", &HarmPanel};

    // Harmonograph: the four pendulums.
    ui::PageControl PageControl2{"PageControl2", &HarmPanel};
    // The tabs do not follow the pendulum numbers: they hold the controls ending in 3, 1, 4 and 2
    // in turn. Match controls by that digit, not by tab position or by the numbers of the HarmLbl
    // labels.
    ui::TabSheet TabHorP{"TabHorP", &PageControl2};
    ui::CheckBox CB3{"CB3", &TabHorP, true};
    ui::Label Label39{"Label39", &TabHorP};
    // The label beside it starts with the share of the range, not the position: 50 of 250 is 20
    // percent, hence "20". Ampl1 and Ampl2 start at 100, hence "40".
    ui::TrackBar Ampl3{"Ampl3", &TabHorP, 0, 250, 50};
    ui::Label HarmLbl7{"HarmLbl7", &TabHorP, "20"};
    ui::Label Label16{"Label16", &TabHorP};
    // Frequencies may be negative, and their labels start with the bar's position unchanged.
    ui::TrackBar Freq3{"Freq3", &TabHorP, -30, 30, 2};
    ui::Label HarmLbl15{"HarmLbl15", &TabHorP, "2"};
    ui::Label Label17{"Label17", &TabHorP};
    ui::TrackBar Phas3{"Phas3", &TabHorP, -90, 90, 0};
    ui::Label HarmLbl8{"HarmLbl8", &TabHorP, "0"};
    ui::Label Label14{"Label14", &TabHorP};
    // Damping runs to both sides of 0. This pendulum and the one ending in 4 start at 3, the other
    // two at 0.
    ui::TrackBar Damp3{"Damp3", &TabHorP, -100, 100, 3};
    ui::Label HarmLbl9{"HarmLbl9", &TabHorP, "3"};
    ui::TabSheet TabHorB{"TabHorB", &PageControl2};
    ui::CheckBox CB1{"CB1", &TabHorB, true};
    ui::Label Label15{"Label15", &TabHorB};
    ui::TrackBar Ampl1{"Ampl1", &TabHorB, 0, 250, 100};
    ui::Label HarmLbl1{"HarmLbl1", &TabHorB, "40"};
    ui::Label Label38{"Label38", &TabHorB};
    ui::TrackBar Freq1{"Freq1", &TabHorB, -30, 30, 4};
    ui::Label HarmLbl13{"HarmLbl13", &TabHorB, "4"};
    ui::Label Label7{"Label7", &TabHorB};
    ui::TrackBar Phas1{"Phas1", &TabHorB, -90, 90, 0};
    ui::Label HarmLbl2{"HarmLbl2", &TabHorB, "0"};
    ui::Label Label6{"Label6", &TabHorB};
    ui::TrackBar Damp1{"Damp1", &TabHorB, -100, 100, 0};
    ui::Label HarmLbl3{"HarmLbl3", &TabHorB, "0"};
    ui::TabSheet TabVerP{"TabVerP", &PageControl2};
    ui::CheckBox CB4{"CB4", &TabVerP, true};
    ui::Label Label41{"Label41", &TabVerP};
    ui::TrackBar Ampl4{"Ampl4", &TabVerP, 0, 250, 50};
    ui::Label HarmLbl10{"HarmLbl10", &TabVerP, "20"};
    ui::Label Label11{"Label11", &TabVerP};
    ui::TrackBar Freq4{"Freq4", &TabVerP, -30, 30, 2};
    ui::Label HarmLbl16{"HarmLbl16", &TabVerP, "2"};
    ui::Label Label10{"Label10", &TabVerP};
    ui::TrackBar Phas4{"Phas4", &TabVerP, -90, 90, 0};
    ui::Label HarmLbl11{"HarmLbl11", &TabVerP, "0"};
    ui::Label Label40{"Label40", &TabVerP};
    ui::TrackBar Damp4{"Damp4", &TabVerP, -100, 100, 3};
    ui::Label HarmLbl12{"HarmLbl12", &TabVerP, "3"};
    ui::TabSheet TabVerA{"TabVerA", &PageControl2};
    ui::CheckBox CB2{"CB2", &TabVerA, true};
    ui::Label Label36{"Label36", &TabVerA};
    ui::TrackBar Ampl2{"Ampl2", &TabVerA, 0, 250, 100};
    ui::Label HarmLbl4{"HarmLbl4", &TabVerA, "40"};
    ui::Label Label3{"Label3", &TabVerA};
    ui::TrackBar Freq2{"Freq2", &TabVerA, -30, 30, 4};
    ui::Label HarmLbl14{"HarmLbl14", &TabVerA, "4"};
    ui::Label Label4{"Label4", &TabVerA};
    ui::TrackBar Phas2{"Phas2", &TabVerA, -90, 90, 0};
    ui::Label HarmLbl5{"HarmLbl5", &TabVerA, "0"};
    ui::Label Label18{"Label18", &TabVerA};
    ui::TrackBar Damp2{"Damp2", &TabVerA, -100, 100, 0};
    ui::Label HarmLbl6{"HarmLbl6", &TabVerA, "0"};

    // Pantograph: the two disks, the rod and the speeds.
    ui::PageControl PageControl3{"PageControl3", &HarmPanel};
    // These pages lie in PageControl3, which the constructor hides.
    ui::TabSheet TabPintA{"TabPintA", &PageControl3};
    ui::Label Label94{"Label94", &TabPintA};
    ui::TrackBar Radius1{"Radius1", &TabPintA, 0, 100, 40};
    ui::Label PanLbl2{"PanLbl2", &TabPintA, "40"};
    ui::Label Label95{"Label95", &TabPintA};
    ui::TrackBar Radius2{"Radius2", &TabPintA, 0, 100, 40};
    ui::Label PanLbl4{"PanLbl4", &TabPintA, "40"};
    ui::Label Label42{"Label42", &TabPintA};
    // This range begins at 50, so the percentage counts from there: (50 - 50) / 200 gives the
    // label "0", and Radius4's (100 - 50) / 200 gives "25".
    ui::TrackBar Radius3{"Radius3", &TabPintA, 50, 250, 50};
    ui::Label PanLbl1{"PanLbl1", &TabPintA, "0"};
    ui::Label Label44{"Label44", &TabPintA};
    ui::TrackBar Radius4{"Radius4", &TabPintA, 50, 250, 100};
    ui::Label PanLbl3{"PanLbl3", &TabPintA, "25"};
    ui::TabSheet TabPinto{"TabPinto", &PageControl3};
    ui::Label Label45{"Label45", &TabPinto};
    ui::TrackBar DiskDist{"DiskDist", &TabPinto, 0, 100, 50};
    ui::Label PanLbl5{"PanLbl5", &TabPinto, "50"};
    ui::Label Label46{"Label46", &TabPinto};
    // Position 150 of 300 is half the range, hence the label "50".
    ui::TrackBar PentaLen{"PentaLen", &TabPinto, 0, 300, 150};
    ui::Label PanLbl6{"PanLbl6", &TabPinto, "50"};
    ui::TabSheet TabPintRot{"TabPintRot", &PageControl3};
    ui::Label Label47{"Label47", &TabPintRot};
    // The range begins at 1: (10 - 1) / 124 is about 7.3 percent, which fits the label "7".
    // Dividing 10 by 125 would give 8.
    ui::TrackBar Speed1{"Speed1", &TabPintRot, 1, 125, 10};
    ui::Label PanLbl7{"PanLbl7", &TabPintRot, "7"};
    ui::Label Label48{"Label48", &TabPintRot};
    ui::TrackBar OffBar{"OffBar", &TabPintRot, 0, 100, 10};
    ui::Label PanLbl8{"PanLbl8", &TabPintRot, "10"};
    ui::Label Label49{"Label49", &TabPintRot};
    ui::TrackBar Speed3{"Speed3", &TabPintRot, 0, 180, 0};
    ui::Label PanLbl9{"PanLbl9", &TabPintRot, "0"};

    // Pantograph presets and the harmonograph density.
    ui::Panel PresetPanel{"PresetPanel", &HarmPanel};
    ui::Label PresetLbl{"PresetLbl", &PresetPanel}; // "Preset"
    // Accepts the numbers 0 to 20, so a preset table behind it needs 21 entries if 0 counts as
    // one.
    ui::SpinEdit PantPresetBox{"PantPresetBox", &PresetPanel, 0, 20, 0};
    ui::Panel DensPanel{"DensPanel", &HarmPanel};
    ui::Label Label60{"Label60", &DensPanel};
    // Here the label holds the bar's own value, 20, although the range begins at 5.
    ui::TrackBar HarmDensBar{"HarmDensBar", &DensPanel, 5, 25, 20};
    ui::Label DensLbl{"DensLbl", &DensPanel, "20"};

    // Not hidden by the constructor, since its pages serve both drawings.
    ui::PageControl PageControl4{"PageControl4", &HarmPanel};
    ui::TabSheet TabVideo{"TabVideo", &PageControl4};
    ui::Label Label79{"Label79", &TabVideo};
    // Both script lists have the same three column widths and the same parent; only this one
    // starts hidden, so the two can take turns in one place.
    ui::ListView PantoList{"PantoList", &TabVideo, {{{}, 34}, {{}, 55}, {{}, 48}}};
    ui::ListView HarmoList{"HarmoList", &TabVideo, {{{}, 34}, {{}, 55}, {{}, 48}}};
    ui::Button OpenScriptBtn{"OpenScriptBtn", &TabVideo, "..."};
    ui::Button SaveScriptBtn{"SaveScriptBtn", &TabVideo};
    ui::Button AddScriptBtn{"AddScriptBtn", &TabVideo};
    ui::Button DelScriptBtn{"DelScriptBtn", &TabVideo};
    ui::Label Label82{"Label82", &TabVideo};
    // Starts at 5.0 and moves in steps of 0.5, with one decimal shown.
    ui::FloatSpinEdit DurationSpin{"DurationSpin", &TabVideo, 0, 0, 5.0, 0.5, 1};
    ui::CheckBox CBRecordAnim{"CBRecordAnim", &TabVideo, false};
    ui::CheckBox CBRedrawHQ{"CBRedrawHQ", &TabVideo, false};
    ui::Button SimulateBtn{"SimulateBtn", &TabVideo};
    ui::Gauge SimProgBar{"SimProgBar", &TabVideo};

    ui::TabSheet TabColor{"TabColor", &PageControl4};
    ui::Label Label9{"Label9", &TabColor};
    ui::ComboBox MultiColorBox{"MultiColorBox", &TabColor};
    // The three buttons share one parent, and RB2 is the one selected at the start.
    ui::RadioButton RB1{"RB1", &TabColor, false};
    ui::RadioButton RB2{"RB2", &TabColor, true};
    ui::RadioButton RB3{"RB3", &TabColor, false};
    ui::Label Label21{"Label21", &TabColor};
    // All three channels are equal, so this grey is the same whichever byte order Color uses.
    ui::ColorBox ColPen{"ColPen", &TabColor, Color(0x484848)};
    ui::ColorBox ColCanv{"ColCanv", &TabColor, kWhite};
    ui::Label Label33{"Label33", &TabColor};
    ui::HsvColorPicker HSVBox1{"HSVBox1", &TabColor, Color::fromRgb(41, 206, 62)};
    ui::Label Label35{"Label35", &TabColor};
    ui::HsvColorPicker HSVBox2{"HSVBox2", &TabColor, Color::fromRgb(70, 41, 206)};
    ui::Label Label67{"Label67", &TabColor};
    ui::ComboBox PresetBox{"PresetBox", &TabColor};
    ui::Label Label32{"Label32", &TabColor};
    ui::Button ProjectBtn{"ProjectBtn", &TabColor, "+"};
    ui::CheckBox CBAlias{"CBAlias", &TabColor, true};

    ui::TabSheet TabInter{"TabInter", &PageControl4};
    ui::CheckBox Sync1{"Sync1", &TabInter, false};
    // Each mixing angle under the check box of its pendulum pair.
    ui::Label Label27{"Label27", &TabInter};
    ui::SpinEdit Angl1{"Angl1", &TabInter, 0, 0, 0};
    ui::CheckBox Sync2{"Sync2", &TabInter, false};
    ui::Label Label20{"Label20", &TabInter};
    ui::SpinEdit Angl2{"Angl2", &TabInter, 0, 0, 0};
    ui::Label Label19{"Label19", &TabInter};
    // Unlike the first two angles, this one has no check box of its own.
    ui::SpinEdit Angl3{"Angl3", &TabInter, 0, 0, 0};

    ui::TabSheet TabOption{"TabOption", &PageControl4};
    ui::Label Label30{"Label30", &TabOption};
    ui::SpinEdit Offset{"Offset", &TabOption, 0, 0, 0};
    ui::Label Label12{"Label12", &TabOption};
    ui::SpinEdit Amount{"Amount", &TabOption, 500, 10000, 1000};
    ui::Label EnlargeLbl{"EnlargeLbl", &TabOption}; // "Accuracy"
    // The user sees this value as "Accuracy", not as an enlargement. It runs from 1 to 10 in whole
    // steps.
    ui::FloatSpinEdit Enlargement{"Enlargement", &TabOption, 1, 10, 5, 1, 0};
    ui::CheckBox CBInterPol{"CBInterPol", &TabOption, false};
    ui::CheckBox CBPrint{"CBPrint", &TabOption, false};

    ui::TabSheet TabPos{"TabPos", &PageControl4};
    ui::Label Label96{"Label96", &TabPos};
    // Another percentage counted from the low end: (90 - 40) / 200 gives the label "25".
    ui::TrackBar ZoomFactBar{"ZoomFactBar", &TabPos, 40, 240, 90};
    // Belongs to the zoom bar, despite the name it shares with the panning labels.
    ui::Label PanLbl0{"PanLbl0", &TabPos, "25"};
    ui::Label Label31{"Label31", &TabPos};
    ui::TrackBar PanBarX{"PanBarX", &TabPos, -50, 50, 0};
    ui::Label PanLbl10{"PanLbl10", &TabPos, "0"};
    ui::Label Label114{"Label114", &TabPos};
    ui::TrackBar PanBarY{"PanBarY", &TabPos, -50, 50, 0};
    ui::Label PanLbl11{"PanLbl11", &TabPos, "0"};
    ui::Label Label61{"Label61", &TabPos};
    // Covers a full turn, half to each side of 0, so both ends stand for the same rotation.
    ui::TrackBar HarmRotBar{"HarmRotBar", &TabPos, -180, 180, 0};
    ui::Label PanLbl12{"PanLbl12", &TabPos, "0"};

    // Controls of an older layout, kept hidden.
    ui::PageControl PageControl1{"PageControl1", &HarmPanel};
    ui::TabSheet TabSheet5{"TabSheet5", &PageControl1};
    // Its parent is HarmPanel and not PageControl1, so hiding that page control does not hide it.
    // The six spin boxes inside are hidden one by one as well, and showing this panel alone would
    // not bring them back.
    ui::Panel ProPanel{"ProPanel", &HarmPanel};
    ui::SpinEdit UDFreq1{"UDFreq1", &ProPanel};
    ui::SpinEdit UDFreq2{"UDFreq2", &ProPanel};
    ui::SpinEdit UDFreq3{"UDFreq3", &ProPanel};
    ui::SpinEdit UDFreq4{"UDFreq4", &ProPanel};
    ui::SpinEdit UDPap{"UDPap", &ProPanel};
    ui::SpinEdit UDOff{"UDOff", &ProPanel};
};

} // namespace tv::panels
