/*
 * Builds the pattern options as a tree of member controls under one root panel that hangs on the
 * form. Sibling sub-panels hold the settings of the groups of pattern kinds, and a page control
 * next to them holds the generic options and the video scripts. The member initialisers fix
 * parents, ranges and start values; the constructor body then hides all sub-panels but the first,
 * disables some options and sets captions and step sizes. Nothing here switches sub-panels or
 * keeps a value label in step with its slider, so later changes have to come through the public
 * members.
 */
#pragma once
#include "platform/ui/Controls.h"

namespace tv::panels {

// The pattern panel of the tool window: one sub-panel per group of pattern kinds, and the tabs of
// the generic pattern options and the pattern video scripts.
struct PatternPanelControls {
    // Only initial states are set here, on controls that are already fully constructed. The form's
    // address is kept without taking ownership.
    explicit PatternPanelControls(ui::Form& form) : form_(&form) {
        // What stays visible is PatPanel1 with DeformBox, the six general sliders. KaleidoGroup,
        // FreeDrawGroup and ManualBox lie inside that visible panel and so need hiding one by one.
        // CBShowOrig is hidden in its own right as well: showing KaleidoGroup alone is not enough
        // to bring it up, though its start state is checked. A new sub-panel belongs in this list,
        // or it would show together with the first.
        for (ui::Control* c :
             {static_cast<ui::Control*>(&PatPanel2), static_cast<ui::Control*>(&PatPanel3),
              static_cast<ui::Control*>(&PatPanel4), static_cast<ui::Control*>(&PatPanel5),
              static_cast<ui::Control*>(&PatPanel6), static_cast<ui::Control*>(&PatPanel7),
              static_cast<ui::Control*>(&PatPanel8), static_cast<ui::Control*>(&KaleidoGroup),
              static_cast<ui::Control*>(&FreeDrawGroup), static_cast<ui::Control*>(&ManualBox),
              static_cast<ui::Control*>(&CBShowOrig), static_cast<ui::Control*>(&SimProgBar1)})
            c->setVisible(false);
        // These four options start both unchecked and disabled, so they are off until other code
        // enables them. The remaining check boxes of TabOptions are left as constructed.
        for (ui::Control* c :
             {static_cast<ui::Control*>(&KeepShape), static_cast<ui::Control*>(&GlassFX),
              static_cast<ui::Control*>(&ApplyShade), static_cast<ui::Control*>(&CBSkipCenter)})
            c->setEnabled(false);
        // The slider still holds its start value of 10 while disabled, so reading its position
        // does not tell whether it applies.
        RandBar2.setEnabled(false);
        // Progress is counted up to 100, so a caller has to scale its work: 30 of 120 steps is 30
        // * 100 / 120 = 25.
        SimProgBar1.setMaxValue(100);
        // The view has a fixed square size and stretches its picture to it, so the size of the
        // tile picture does not change the layout.
        TruchetTile32.setSize(176, 176);
        TruchetTile32.setStretch(true);
        // Captions of the window design that no built-in text replaces.
        Kal2x.setCaption("2x");
        Kal4x.setCaption("4x");
        Kal8x.setCaption("8x");
        CBShowOrig.setCaption("Show original when drawingg");
        CBDrawColours.setCaption("Draw in colour");
        CBSeamless.setCaption("Draw as a seamless tile");
        // The digits in the RBTruchet names do not follow the order of the buttons: they are
        // declared as 2, 3, 4, 1. Use the caption to tell which choice a button stands for.
        RBTruchet2.setCaption("Tsuro patterns");
        RBTruchet3.setCaption("Random Truchet pattern");
        RBMixedTr.setCaption("Mixed shapes");
        RBLinesTr.setCaption("Lines only");
        RBTruchet4.setCaption("Semi-line Truchet");
        RBTruchet1.setCaption("Manual Truchet pattern");
        CBRandomRot.setCaption("Random tile rotations");
        RBCubistRect.setCaption("Rectangular");
        RBCubistTri.setCaption("Triangular");
        CBSphereOutline.setCaption("Show sphere outline");
        CBInvert.setCaption("Invert");
        // Steps of 5 fit the range of 0 to 255 exactly: from the start value of 25 the next values
        // are 30 and 20, and 51 steps lead from end to end.
        BrushThresSpin.setIncrement(5);
        // From 45 the steps give 50 or 40, and both limits of -90 and 90 are multiples of 5, so
        // stepping can reach them and also 0.
        BrushAngleSpin.setIncrement(5);
    }

private:
    // Has to be declared before PatternPanel, whose initialiser reads it; the order of the
    // initialisers is the order of declaration.
    ui::Form* form_;

public:
    // The only control here placed directly on the form. All others descend from it, so hiding it
    // hides the whole set. Parents are declared before their children throughout, which means they
    // are constructed first and destroyed last.
    ui::Panel PatternPanel{"PatternPanel", form_};

    // Kinds 0 to 11 and 21: the six general sliders and the drawing groups.
    ui::Panel PatPanel1{"PatPanel1", &PatternPanel};
    ui::GroupBox DeformBox{"DeformBox", &PatPanel1};
    ui::Label LabelP1{"LabelP1", &DeformBox};
    // The numbers are low end, high end and start. Zero is not in the middle here: it lies 50
    // units from the left end of a range 150 wide, one third of the way along.
    ui::TrackBar TrackBarP1{"TrackBarP1", &DeformBox, -50, 100, 0};
    // The start value is repeated as text. Changing the slider's start means changing this caption
    // too, since nothing in the constructor copies one to the other; the same holds for the other
    // pairs of slider and value label.
    ui::Label ValueP1{"ValueP1", &DeformBox, "0"};
    ui::Label LabelP2{"LabelP2", &DeformBox};
    ui::TrackBar TrackBarP2{"TrackBarP2", &DeformBox, 0, 100, 50};
    ui::Label ValueP2{"ValueP2", &DeformBox, "50"};
    ui::Label LabelP3{"LabelP3", &DeformBox};
    ui::TrackBar TrackBarP3{"TrackBarP3", &DeformBox, -100, 100, 0};
    ui::Label ValueP3{"ValueP3", &DeformBox, "0"};
    ui::Label LabelP4{"LabelP4", &DeformBox};
    ui::TrackBar TrackBarP4{"TrackBarP4", &DeformBox, -100, 100, 0};
    ui::Label ValueP4{"ValueP4", &DeformBox, "0"};
    ui::Label LabelP5{"LabelP5", &DeformBox};
    ui::TrackBar TrackBarP5{"TrackBarP5", &DeformBox, 0, 100, 0};
    ui::Label ValueP5{"ValueP5", &DeformBox, "0"};
    ui::Label LabelP6{"LabelP6", &DeformBox};
    ui::TrackBar TrackBarP6{"TrackBarP6", &DeformBox, -50, 50, 0};
    ui::Label ValueP6{"ValueP6", &DeformBox, "0"};

    // Kind 9: kaleidoscope.
    ui::GroupBox KaleidoGroup{"KaleidoGroup", &PatPanel1};
    ui::RadioButton Kal2x{"Kal2x", &KaleidoGroup, false};
    ui::RadioButton Kal4x{"Kal4x", &KaleidoGroup, false};
    // The start choice of the three buttons; exactly one of them is declared checked.
    ui::RadioButton Kal8x{"Kal8x", &KaleidoGroup, true};
    ui::CheckBox CBShowPictArea{"CBShowPictArea", &KaleidoGroup, true};
    ui::CheckBox CBShowOrig{"CBShowOrig", &KaleidoGroup, true};
    ui::Button EraseBtn{"EraseBtn", &KaleidoGroup};

    // Kind 10: free drawing.
    ui::GroupBox FreeDrawGroup{"FreeDrawGroup", &PatPanel1};
    ui::ListBox FreeMask{"FreeMask", &FreeDrawGroup};
    ui::Button OpenPatBtn{"OpenPatBtn", &FreeDrawGroup, "Open image"};
    ui::CheckBox CBShowPictArea2{"CBShowPictArea2", &FreeDrawGroup, true};
    ui::Button EraseBtn3{"EraseBtn3", &FreeDrawGroup};
    ui::Button ResetBtn3{"ResetBtn3", &FreeDrawGroup};

    // Kind 11: manual pattern drawing and its tiling.
    ui::GroupBox ManualBox{"ManualBox", &PatPanel1};
    ui::Label Label69{"Label69", &ManualBox};
    // Starts at its lowest position, so at first it can only be raised.
    ui::TrackBar FreeDensBar{"FreeDensBar", &ManualBox, 25, 100, 25};
    ui::Label Label70{"Label70", &ManualBox, "25"};
    ui::Label Label71{"Label71", &ManualBox};
    ui::TrackBar FreeSizeBar{"FreeSizeBar", &ManualBox, 4, 30, 10};
    ui::Label Label72{"Label72", &ManualBox, "10"};
    ui::Label Label85{"Label85", &ManualBox};
    // The trailing 0 selects "Square". GeomBox further down has the same four entries in the same
    // order, so an index means the same geometry in both boxes; keep the lists alike when adding
    // one.
    ui::ComboBox FreeGeomBox{
        "FreeGeomBox", &ManualBox, {"Square", "Brick", "Random square", "Random brick"}, 0};
    ui::CheckBox CBDrawColours{"CBDrawColours", &ManualBox, false};
    ui::CheckBox CBSeamless{"CBSeamless", &ManualBox, false};
    ui::Button EraseBtn2{"EraseBtn2", &ManualBox};

    // Kind 13: broken glass.
    ui::Panel PatPanel2{"PatPanel2", &PatternPanel};
    ui::GroupBox GlassBox{"GlassBox", &PatPanel2};
    ui::Label Label50{"Label50", &GlassBox};
    ui::TrackBar SizeBar{"SizeBar", &GlassBox, 0, 25, 16};
    // This caption is not the raw position: the slider starts at 16 and the label at 64. Code that
    // refreshes the label has to convert the position first.
    ui::Label Label51{"Label51", &GlassBox, "64"};
    ui::Label Label54{"Label54", &GlassBox};
    ui::TrackBar OrientBar{"OrientBar", &GlassBox, 0, 100, 50};
    // Another converted value: the slider's middle position of 50 out of 100 is shown as 1.0.
    ui::Label Label55{"Label55", &GlassBox, "1.0"};
    ui::Label Label52{"Label52", &GlassBox};
    ui::TrackBar AngleBar{"AngleBar", &GlassBox, 0, 100, 40};
    ui::Label Label53{"Label53", &GlassBox, "40"};
    ui::Label Label56{"Label56", &GlassBox};
    ui::TrackBar RandBar{"RandBar", &GlassBox, 0, 10, 2};
    // From here on the labels of this box show the plain position again, as with 2 here and 12 for
    // RotBar.
    ui::Label Label57{"Label57", &GlassBox, "2"};
    ui::Label Label58{"Label58", &GlassBox};
    ui::TrackBar RotBar{"RotBar", &GlassBox, 0, 45, 12};
    ui::Label Label59{"Label59", &GlassBox, "12"};
    ui::Label Label34{"Label34", &GlassBox};
    ui::SpinEdit SpinShade{"SpinShade", &GlassBox, 1, 20, 3};
    ui::CheckBox ShadeBox{"ShadeBox", &GlassBox, true};
    ui::CheckBox OutlineBox{"OutlineBox", &GlassBox, false};
    ui::GroupBox MaskBox{"MaskBox", &PatPanel2};
    ui::ListBox MultiMask{"MultiMask", &MaskBox};
    ui::CheckBox FrameBox{"FrameBox", &MaskBox, false};
    ui::CheckBox CBInvert{"CBInvert", &MaskBox, false};
    ui::CheckBox CBTrim{"CBTrim", &MaskBox, false};

    // Kind 12: smart mesh.
    ui::Panel PatPanel3{"PatPanel3", &PatternPanel};
    ui::GroupBox SmartBox{"SmartBox", &PatPanel3};
    ui::Label SmartLbl1{"SmartLbl1", &SmartBox};
    ui::TrackBar CellSizeBar{"CellSizeBar", &SmartBox, 2, 24, 8};
    ui::Label SmartLbl5{"SmartLbl5", &SmartBox, "8"};
    ui::Label SmartLbl2{"SmartLbl2", &SmartBox};
    ui::TrackBar NestBar{"NestBar", &SmartBox, 2, 8, 3};
    ui::Label SmartLbl6{"SmartLbl6", &SmartBox, "3"};
    ui::Label SmartLbl3{"SmartLbl3", &SmartBox};
    // The start of 32 lies close to the low end, 8 units up in a range 488 wide, so most of the
    // slider's travel raises the amount.
    ui::TrackBar AmountBar{"AmountBar", &SmartBox, 24, 512, 32};
    ui::Label SmartLbl7{"SmartLbl7", &SmartBox, "32"};
    ui::Label SmartLbl4{"SmartLbl4", &SmartBox};
    // Starts at its upper limit, so it can only be lowered at first.
    ui::TrackBar AccuBar{"AccuBar", &SmartBox, 1, 5, 5};
    ui::Label SmartLbl8{"SmartLbl8", &SmartBox, "5"};
    ui::Button SubmitBtn{"SubmitBtn", &SmartBox};

    // Kind 14: geometry generator.
    ui::Panel PatPanel4{"PatPanel4", &PatternPanel};
    ui::GroupBox MathBox{"MathBox", &PatPanel4};
    ui::Label Label24{"Label24", &MathBox};
    ui::Label Label25{"Label25", &MathBox};
    ui::Label Label26{"Label26", &MathBox};
    // First of six rows of the same make: a check box, a pattern list and two sliders running from
    // 0 to 25 and starting at 10. The rows are separate members, not an array, so code that loops
    // over them needs its own table of pointers. The pattern lists get no entries here and have to
    // be filled before a choice can be made.
    ui::CheckBox CBPat1{"CBPat1", &MathBox};
    ui::ComboBox PatBox1{"PatBox1", &MathBox};
    ui::TrackBar LenBar1{"LenBar1", &MathBox, 0, 25, 10};
    ui::TrackBar IntBar1{"IntBar1", &MathBox, 0, 25, 10};
    ui::CheckBox CBPat2{"CBPat2", &MathBox};
    ui::ComboBox PatBox2{"PatBox2", &MathBox};
    ui::TrackBar LenBar2{"LenBar2", &MathBox, 0, 25, 10};
    ui::TrackBar IntBar2{"IntBar2", &MathBox, 0, 25, 10};
    ui::CheckBox CBPat3{"CBPat3", &MathBox};
    ui::ComboBox PatBox3{"PatBox3", &MathBox};
    ui::TrackBar LenBar3{"LenBar3", &MathBox, 0, 25, 10};
    ui::TrackBar IntBar3{"IntBar3", &MathBox, 0, 25, 10};
    ui::CheckBox CBPat4{"CBPat4", &MathBox};
    ui::ComboBox PatBox4{"PatBox4", &MathBox};
    ui::TrackBar LenBar4{"LenBar4", &MathBox, 0, 25, 10};
    ui::TrackBar IntBar4{"IntBar4", &MathBox, 0, 25, 10};
    ui::CheckBox CBPat5{"CBPat5", &MathBox};
    ui::ComboBox PatBox5{"PatBox5", &MathBox};
    ui::TrackBar LenBar5{"LenBar5", &MathBox, 0, 25, 10};
    ui::TrackBar IntBar5{"IntBar5", &MathBox, 0, 25, 10};
    ui::CheckBox CBPat6{"CBPat6", &MathBox};
    ui::ComboBox PatBox6{"PatBox6", &MathBox};
    ui::TrackBar LenBar6{"LenBar6", &MathBox, 0, 25, 10};
    ui::TrackBar IntBar6{"IntBar6", &MathBox, 0, 25, 10};
    ui::Label Label28{"Label28", &MathBox};
    ui::ComboBox GeomBox{"GeomBox", &MathBox, {"Square", "Brick", "Random square", "Random brick"}, 0};
    ui::Label Label29{"Label29", &MathBox};
    // This slider has no value label, and neither have the others in MathBox, so a change of a
    // start value needs no second edit here.
    ui::TrackBar DensBar{"DensBar", &MathBox, 4, 30, 8};
    ui::Label Label97{"Label97", &MathBox};
    ui::TrackBar RandBar2{"RandBar2", &MathBox, 0, 50, 10};
    ui::Button LuckyBtn{"LuckyBtn", &MathBox};
    ui::Button SubmitBtn3{"SubmitBtn3", &MathBox};

    // Kinds 17 and 18: LEGO and Ministeck bricks.
    ui::Panel PatPanel5{"PatPanel5", &PatternPanel, "Bricks"};
    // Settings shared by both brick kinds; those in SpecificBox below are kept apart from them.
    ui::GroupBox CommonBox{"CommonBox", &PatPanel5};
    ui::Label Label68{"Label68", &CommonBox};
    ui::TrackBar HorSize{"HorSize", &CommonBox, 24, 100, 60};
    ui::Label Label64{"Label64", &CommonBox};
    // No range: the shade computation clamps the lightness it makes, so every whole number works.
    ui::SpinEdit DepthSpin{"DepthSpin", &CommonBox, 0, 0, 5};
    ui::Label Label65{"Label65", &CommonBox};
    ui::SpinEdit ShadeEdit{"ShadeEdit", &CommonBox, 1, 20, 5};
    ui::CheckBox CBColorDither{"CBColorDither", &CommonBox, false};
    ui::CheckBox CBSourceCols{"CBSourceCols", &CommonBox, false};
    ui::Label Label62{"Label62", &CommonBox};
    // Limits the number to between 1 and 50, so zero colours cannot be entered.
    ui::SpinEdit LegoCols{"LegoCols", &CommonBox, 1, 50, 16};
    // Neither this box nor ColorsList has entries at construction; both stay empty until other
    // code fills them.
    ui::ComboBox RecipeBox{"RecipeBox", &CommonBox};
    ui::CheckListBox ColorsList{"ColorsList", &CommonBox};
    ui::GroupBox SpecificBox{"SpecificBox", &PatPanel5};
    ui::Label Label66{"Label66", &SpecificBox};
    ui::SpinEdit BrickSize{"BrickSize", &SpecificBox, 12, 96, 24};
    ui::CheckBox CB3D{"CB3D", &SpecificBox, true};
    ui::CheckBox CBMIni1x1{"CBMIni1x1", &SpecificBox, true};
    ui::CheckBox CBMiniLshap{"CBMiniLshap", &SpecificBox, true};

    // Kind 22: pen strokes.
    ui::Panel PatPanel6{"PatPanel6", &PatternPanel};
    ui::GroupBox BrushGroup{"BrushGroup", &PatPanel6};
    ui::Label Label100{"Label100", &BrushGroup};
    // The arguments are lowest, highest and start value, as for the sliders. The spin boxes show
    // their own number, so no value labels accompany them in this group.
    ui::SpinEdit BrushLenSpin{"BrushLenSpin", &BrushGroup, 1, 20, 9};
    ui::Label Label101{"Label101", &BrushGroup};
    // Starts at 2, unlike most of its neighbours, whose lowest value is 1.
    ui::SpinEdit BrushThickSpin{"BrushThickSpin", &BrushGroup, 2, 10, 4};
    ui::Label Label102{"Label102", &BrushGroup};
    ui::SpinEdit BrushSteepSpin{"BrushSteepSpin", &BrushGroup, 1, 20, 2};
    ui::Label Label37{"Label37", &BrushGroup};
    ui::SpinEdit BrushContrSpin{"BrushContrSpin", &BrushGroup, 1, 20, 5};
    ui::Label Label90{"Label90", &BrushGroup};
    ui::SpinEdit BrushInterSpin{"BrushInterSpin", &BrushGroup, 1, 20, 1};
    ui::Label Label91{"Label91", &BrushGroup};
    ui::SpinEdit BrushThresSpin{"BrushThresSpin", &BrushGroup, 0, 255, 25};
    ui::Label Label92{"Label92", &BrushGroup};
    ui::SpinEdit BrushAngleSpin{"BrushAngleSpin", &BrushGroup, -90, 90, 45};
    ui::Label Label103{"Label103", &BrushGroup};
    ui::SpinEdit BrushDepthSpin{"BrushDepthSpin", &BrushGroup, 1, 8, 3};
    ui::GroupBox BrushGroup2{"BrushGroup2", &PatPanel6};
    ui::CheckBox CBBrushHatch{"CBBrushHatch", &BrushGroup2};
    ui::CheckBox CBBrushSource{"CBBrushSource", &BrushGroup2};
    ui::CheckBox CBBrushMult{"CBBrushMult", &BrushGroup2};
    ui::CheckBox CBBrushNocol{"CBBrushNocol", &BrushGroup2};

    // Kind 23: Truchet and Tsuro tiles.
    ui::Panel PatPanel7{"PatPanel7", &PatternPanel};
    ui::GroupBox TruchetGroup{"TruchetGroup", &PatPanel7, "Truchet grid control"};
    // Two independent choices share this group box. The last argument names the set a button
    // belongs to, so one button of "TruchetKind" and one of "TruchetShapes" can be checked at the
    // same time, as at the start. Without the names, choosing a shape could clear the chosen kind.
    ui::RadioButton RBTruchet2{"RBTruchet2", &TruchetGroup, true, "TruchetKind"};
    ui::RadioButton RBTruchet3{"RBTruchet3", &TruchetGroup, false, "TruchetKind"};
    // Checked as the start choice of the second set, which consists of this button and RBLinesTr.
    ui::RadioButton RBMixedTr{"RBMixedTr", &TruchetGroup, true, "TruchetShapes"};
    ui::RadioButton RBLinesTr{"RBLinesTr", &TruchetGroup, false, "TruchetShapes"};
    ui::RadioButton RBTruchet4{"RBTruchet4", &TruchetGroup, false, "TruchetKind"};
    ui::RadioButton RBTruchet1{"RBTruchet1", &TruchetGroup, false, "TruchetKind"};
    ui::Label Label104{"Label104", &TruchetGroup, "Tsuro tile size"};
    ui::TrackBar TsuroSizeBar{"TsuroSizeBar", &TruchetGroup, 25, 100, 40};
    ui::Label TsuroLbl1{"TsuroLbl1", &TruchetGroup, "40"};
    ui::Label Label105{"Label105", &TruchetGroup, "Amount of tiles (horz)"};
    ui::TrackBar TsuroAmountBar{"TsuroAmountBar", &TruchetGroup, 10, 100, 40};
    ui::Label TsuroLbl2{"TsuroLbl2", &TruchetGroup, "40"};
    ui::Label Label106{"Label106", &TruchetGroup, "Amount of contactpoints"};
    // Allows 2 to 5 contact points and starts at 3.
    ui::SpinEdit TruchetLines{"TruchetLines", &TruchetGroup, 2, 5, 3};
    ui::CheckBox CBRandomRot{"CBRandomRot", &TruchetGroup, true};
    ui::Panel TruchetBaseImg{"TruchetBaseImg", &TruchetGroup};
    // The tile picture sits on its own small panel, so moving TruchetBaseImg moves both.
    ui::ImageView TruchetTile32{"TruchetTile32", &TruchetBaseImg};
    ui::Button SubmitTsBtn{"SubmitTsBtn", &TruchetGroup};
    ui::Button ClearTsBtn{"ClearTsBtn", &TruchetGroup};
    ui::Button RandomTsBtn{"RandomTsBtn", &TruchetGroup, "Randomize"};

    // Kind 24: Cubist lines.
    ui::Panel PatPanel8{"PatPanel8", &PatternPanel};
    ui::GroupBox CubistGroup{"CubistGroup", &PatPanel8, "Cubist controls"};
    ui::Label Label107{"Label107", &CubistGroup, "Randomness"};
    ui::TrackBar CubeRandBar{"CubeRandBar", &CubistGroup, 0, 10, 5};
    ui::Label CubeLbl1{"CubeLbl1", &CubistGroup, "5"};
    ui::Label Label108{"Label108", &CubistGroup, "Pattern density"};
    // The lowest density is 1, while the other three sliders of this group reach down to 0.
    ui::TrackBar CubeDensBar{"CubeDensBar", &CubistGroup, 1, 10, 3};
    ui::Label CubeLbl2{"CubeLbl2", &CubistGroup, "3"};
    ui::Label Label109{"Label109", &CubistGroup, "Boost factor"};
    ui::TrackBar CubeBoostBar{"CubeBoostBar", &CubistGroup, 0, 10, 2};
    ui::Label CubeLbl3{"CubeLbl3", &CubistGroup, "2"};
    ui::Label Label110{"Label110", &CubistGroup, "Grid distance"};
    ui::TrackBar CubeSizeBar{"CubeSizeBar", &CubistGroup, 0, 10, 2};
    ui::Label CubeLbl4{"CubeLbl4", &CubistGroup, "2"};
    // These two buttons give no set name; the rectangular grid is the start choice.
    ui::RadioButton RBCubistRect{"RBCubistRect", &CubistGroup, true};
    ui::RadioButton RBCubistTri{"RBCubistTri", &CubistGroup, false};
    ui::Button SubmitCubeBtn{"SubmitCubeBtn", &CubistGroup};
    ui::Button RandomCubeBtn{"RandomCubeBtn", &CubistGroup, "Randomize"};

    // Generic options of the wire-frame patterns and the pattern video scripts.
    ui::PageControl PageControl6{"PageControl6", &PatternPanel};
    ui::TabSheet TabOptions{"TabOptions", &PageControl6};
    ui::CheckBox Blending{"Blending", &TabOptions, false};
    // Holds 50 from the start even though Blending is unchecked, so the check box has to be read
    // as well as the slider.
    ui::TrackBar BlendBar{"BlendBar", &TabOptions, 0, 100, 50};
    ui::Label BlendLbl{"BlendLbl", &TabOptions, "50"};
    ui::CheckBox Edges{"Edges", &TabOptions, true};
    ui::TrackBar ClipBar{"ClipBar", &TabOptions, 0, 100, 25};
    ui::Label ClipLbl{"ClipLbl", &TabOptions, "25"};
    ui::CheckBox AutoAlias{"AutoAlias", &TabOptions, false};
    ui::CheckBox GridShow{"GridShow", &TabOptions, false};
    ui::CheckBox KeepShape{"KeepShape", &TabOptions, false};
    ui::CheckBox ApplyShade{"ApplyShade", &TabOptions, false};
    ui::CheckBox CBSkipCenter{"CBSkipCenter", &TabOptions, false};
    ui::CheckBox GlassFX{"GlassFX", &TabOptions, false};
    ui::RadioButton RBSphereOption1{"RBSphereOption1", &TabOptions, true};
    ui::RadioButton RBSphereOption2{"RBSphereOption2", &TabOptions, false};
    ui::CheckBox CBSphereOutline{"CBSphereOutline", &TabOptions, false};
    ui::Label ColorSpinLbl{"ColorSpinLbl", &TabOptions};
    ui::SpinEdit ColorSpin{"ColorSpin", &TabOptions, 1, 4, 2};
    ui::TabSheet TabScript{"TabScript", &PageControl6};
    ui::Label Label99{"Label99", &TabScript};
    // The numbers are the widths of the three columns, 34 + 55 + 48 = 137 in all.
    ui::ListView PatList{"PatList", &TabScript, {{{}, 34}, {{}, 55}, {{}, 48}}};
    ui::Button OpenScriptBtn1{"OpenScriptBtn1", &TabScript, "..."};
    ui::Button SaveScriptBtn1{"SaveScriptBtn1", &TabScript};
    ui::Button AddScriptBtn1{"AddScriptBtn1", &TabScript};
    ui::Button DelScriptBtn1{"DelScriptBtn1", &TabScript};
    ui::Label Label98{"Label98", &TabScript};
    // Both limits are 0, the same form DepthSpin uses for no range. The start is 5.0 with steps of
    // 0.5 and one decimal, so one step up gives 5.5.
    ui::FloatSpinEdit DurationSpin1{"DurationSpin1", &TabScript, 0, 0, 5.0, 0.5, 1};
    ui::Button SimulateBtn1{"SimulateBtn1", &TabScript};
    ui::Gauge SimProgBar1{"SimProgBar1", &TabScript};
};

} // namespace tv::panels
