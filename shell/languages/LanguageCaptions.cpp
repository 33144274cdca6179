/*
 * Holds fixed tables that tie numbered interface texts to the controls of the main window by name,
 * and answers which of those controls need extra padding around their caption. Nothing here
 * touches a control or keeps changing state: a caller walks the caption rows, finds each control
 * by its name, and can ask the two padding tests about that same name. The names are plain strings
 * that the compiler can't check against the window, so renaming a control means changing its
 * entries here as well.
 */
#include "shell/languages/LanguageCaptions.h"

namespace tv {

// Interface key and control (or menu item) of every plain caption of the main window, in key
// order, so that a control that two keys reach shows the later one.
std::span<const CaptionKey> MainWindowCaptionKeys() {
    // The array is static because the function returns a span, which only points at the rows; a
    // local array would be gone by the time the caller read it. The number in a row is a text key
    // and not a position: 17, 18, 24 and 25 have no row, so a key can't serve as an index. Several
    // controls may share one text, as the five submit buttons do with key 6. Interface keys are
    // separate from Variables keys: 115 is Showpicturefolder1 here, while the extractor uses
    // Variables text 115 when it finds no pattern.
    static constexpr CaptionKey kKeys[] = {
        {1, "FontBtn"}, {2, "LoadmaskBtn"}, {3, "TabViewer"}, {4, "UpdateBtn"}, {5, "LoadFXBtn"}, {6, "SubmitBtn"},
        {6, "SubmitCubeBtn"}, {6, "SubmitTsBtn"}, {6, "SubmitTsBtn2"}, {6, "SubmitBtn3"}, {7, "HarmBtn"},
        {8, "TabDraw"}, {9, "EraseBtn"}, {9, "EraseBtn2"}, {9, "EraseBtn3"}, {9, "ClearTsBtn"},
        {9, "EraseTileBtn"}, {10, "CBApplymask"}, {10, "CBApplyTexture"}, {11, "ApplyShade"}, {12, "AutoAlias"},
        {13, "Label93"}, {14, "AutoSave"}, {15, "Blending"}, {16, "CBShowPictArea"}, {16, "CBShowPictArea2"},
        {19, "Edges"}, {20, "GlassFX"}, {21, "GridShow"}, {22, "KeepShape"}, {23, "CBMeshOnly"},
        {26, "ShowPreview"}, {27, "TrialRun"}, {28, "UseText"}, {29, "Label23"}, {30, "Label1"}, {30, "Label71"},
        {31, "Language1"}, {32, "Label67"}, {36, "DeformBox"}, {37, "TabOptions"}, {39, "GroupBox7"},
        {40, "TextPanel"}, {42, "KaleidoGroup"}, {45, "EncodeGroup"}, {47, "Label8"}, {49, "LabelP1"},
        {50, "About2"}, {53, "LoadglassMenu"}, {54, "Help2"}, {58, "LoadmaskMenu"}, {63, "SavePictureMenu"},
        {65, "LoadSourceMenu"}, {72, "Checkforupdate1"}, {76, "PatLbl2"}, {78, "FreeDrawGroup"},
        {79, "NewSourceMenu"}, {82, "TabSheet1"}, {90, "Saveproject1"}, {91, "Openproject1"},
        {92, "Deleteproject1"}, {93, "CBOpenPlayer"}, {97, "CBRecordAnim"}, {98, "AnimateBtn"}, {109, "GlassBox"},
        {110, "Savefreedrawing1"}, {111, "Showsavefolder1"}, {112, "Showmaskfolder1"}, {113, "Showpatternfolder1"},
        {114, "Showprojectfolder1"}, {115, "Showpicturefolder1"}, {116, "Showscriptfolder1"}, {117, "CBAutoLoad"},
        {122, "Label34"}, {123, "Label50"}, {124, "Label52"}, {125, "Label54"}, {126, "Label56"}, {126, "Label85"},
        {127, "Label58"}, {128, "OutlineBox"}, {129, "ShadeBox"}, {130, "FrameBox"}, {131, "CBTrim"},
        {132, "SmartLbl1"}, {133, "SmartLbl2"}, {134, "SmartLbl3"}, {135, "SmartLbl4"}, {135, "Label62"},
        {135, "ExtractLbl5"}, {135, "Label113"}, {136, "SmartBox"}, {137, "MaskBox"}, {138, "MathBox"},
        {139, "Label24"}, {140, "Label26"}, {141, "Label25"}, {142, "Label28"}, {143, "Label29"}, {143, "Label60"},
        {143, "Label69"}, {144, "LuckyBtn"}, {145, "ResetBtn3"}, {145, "GooResetBtn"}, {145, "GooResetBtn2"},
        {146, "ManualBox"}, {152, "Opengeometry1"}, {153, "Savegeometry1"}, {154, "CBFolder"}, {155, "GroupBox12"},
        {156, "SettingsPanel"}, {156, "SettingsBtn"}, {160, "Label15"}, {160, "Label36"}, {160, "Label39"},
        {160, "Label41"}, {161, "Label27"}, {161, "Label20"}, {162, "CBAlias"}, {163, "CBSkipCenter"},
        {164, "Label31"}, {165, "RB2"}, {166, "Label9"}, {167, "Label32"}, {168, "TabColor"}, {169, "PatternsBtn"},
        {170, "Label6"}, {170, "Label18"}, {170, "Label14"}, {170, "Label40"}, {172, "Label21"}, {173, "Label35"},
        {174, "StyleLbl"}, {175, "Label38"}, {175, "Label3"}, {175, "Label16"}, {175, "Label11"},
        {176, "CBInterPol"}, {177, "TabSheet5"}, {177, "HarmPanel"}, {179, "CB3"}, {180, "LuckyHarmBtn"},
        {181, "TabInter"}, {182, "RB1"}, {183, "RB3"}, {184, "CBAutoUpdate"}, {185, "Label12"}, {186, "TabOption"},
        {187, "TabHorP"}, {188, "Label19"}, {188, "Label61"}, {189, "PatternPanel"}, {190, "Label111"},
        {191, "TabVerA"}, {192, "Label7"}, {192, "Label4"}, {192, "Label17"}, {192, "Label10"}, {193, "CBPrint"},
        {194, "TabVideo"}, {194, "TabScript"}, {196, "Label33"}, {197, "Label30"}, {199, "Sync1"}, {200, "Sync2"},
        {202, "TextBtn"}, {204, "CB4"}, {205, "TabHorB"}, {206, "VideoBtn"}, {207, "VideoPanel"}, {208, "Label22"},
        {208, "RBZoom"}, {208, "RBZoom2"}, {209, "TabVerP"}, {212, "Label45"}, {213, "Label46"}, {214, "Label47"},
        {215, "Label48"}, {216, "Label49"}, {216, "Label63"}, {217, "PantoBtn"}, {217, "TabPintA"},
        {220, "TabPinto"}, {221, "TabPintRot"}, {222, "Label114"}, {240, "Label64"}, {241, "Label65"},
        {242, "Label66"}, {243, "CBColorDither"}, {244, "CB3D"}, {245, "CBMIni1x1"}, {246, "CBMiniLshap"},
        {252, "CommonBox"}, {253, "SpecificBox"}, {254, "TabGoo"}, {255, "TabGooSet"}, {256, "GooPanel"},
        {257, "GooBox"}, {257, "GooBox2"}, {258, "Label73"}, {258, "Label78"}, {259, "Label76"}, {259, "Label80"},
        {260, "Label74"}, {260, "Label81"}, {261, "Label77"}, {261, "Label83"}, {262, "GooDistortBox"},
        {262, "GooDistortBox2"}, {263, "GooParamLabel"}, {263, "GooParamLabel2"}, {264, "GooRateLabel2"},
        {265, "RBWarp"}, {265, "RBWarp2"}, {266, "RBTwirl"}, {266, "RBTwirl2"}, {267, "RBFlower"},
        {267, "RBFlower2"}, {268, "RBGooLeft"}, {268, "RBGooLeft2"}, {269, "RBGooRight"}, {269, "RBGooRight2"},
        {270, "SaveGooMenu"}, {274, "Label84"}, {275, "GooSetBox"}, {276, "GooPanel2"}, {279, "SaveScriptBtn1"},
        {279, "SaveScriptBtn"}, {280, "AddScriptBtn1"}, {280, "AddScriptBtn"}, {281, "Label82"}, {281, "Label98"},
        {282, "Label5"}, {283, "Label43"}, {284, "Label86"}, {285, "StopBtn"}, {286, "PauseBtn"},
        {287, "ResumeBtn"}, {288, "ImgInfoLbl"}, {295, "CBForceAspectRatio"}, {304, "BrushGroup"},
        {305, "BrushGroup2"}, {306, "Label37"}, {307, "Label90"}, {308, "Label91"}, {309, "Label100"},
        {310, "Label101"}, {311, "Label102"}, {312, "Label92"}, {313, "Label103"}, {314, "CBBrushHatch"},
        {315, "CBBrushSource"}, {316, "CBBrushMult"}, {317, "CBBrushNocol"}, {318, "PatPanel6"}, {319, "ExitMenu"},
        {323, "CBRedrawHQ"}, {324, "DelScriptBtn"}, {324, "DelScriptBtn1"}, {329, "Label96"},
        {330, "SimulateBtn1"}, {330, "SimulateBtn"}, {332, "CBSourceCols"}, {351, "CB1"}, {352, "CB2"},
        {355, "Label104"}, {356, "ExtractLbl6"}, {356, "Label105"}, {357, "Label106"}, {358, "Label107"},
        {359, "Label108"}, {360, "Label109"}, {361, "Label110"}, {362, "RBCubistRect"}, {363, "RBCubistTri"},
        {364, "RBTruchet2"}, {365, "RBTruchet3"}, {366, "RandomTsBtn"}, {366, "RandomCubeBtn"},
        {367, "TruchetGroup"}, {368, "CubistGroup"}, {369, "CBRandomRot"}, {370, "Label112"}, {371, "RBTruchet4"},
        {372, "RBTruchet1"}, {373, "LoadTruchetMenu"}, {374, "RBMixedTr"}, {375, "RBLinesTr"}, {376, "CBShowGrid"},
        {378, "CBDrawColours"}, {379, "CBSeamless"}, {380, "LoadPatternMenu"}, {381, "OpenPatBtn"},
        {382, "ExtrMenu"}, {382, "ExtractGroup"}, {383, "ExtractLbl2"}, {384, "OpenRawPatBtn"},
        {385, "ExtractPatBtn"}, {386, "CBSphereOutline"}, {387, "TabPos"},
    };
    // The span takes its length from the array, so a new row needs no count changed; it only has
    // to go in at its place in the key order.
    return kKeys;
}

// Tab sheets, and the group box of the free drawing, take the tab padding.
bool UsesTabPadding(QStringView name) {
    // The names are UTF-16 literals, so they compare with the QStringView directly, with no
    // QString built for each test. Each of them also has a row in the caption table. FreeDrawGroup
    // belongs here and is left out of the group list below, so no name gets both kinds of padding.
    static constexpr const char16_t* kNames[] = {
        u"TabViewer", u"TabDraw", u"TabOptions", u"TabSheet1", u"TabColor", u"TabSheet5", u"TabInter",
        u"TabOption", u"TabHorP", u"TabVerA", u"TabVideo", u"TabScript", u"TabVerP", u"TabHorB", u"TabPintA",
        u"TabPinto", u"TabPintRot", u"TabGoo", u"TabGooSet", u"TabPos", u"FreeDrawGroup"};
    // Whole names are compared, with upper and lower case distinct, which is why TabOption and
    // TabOptions both need an entry. A prefix test on "Tab" would not do instead, since it would
    // miss FreeDrawGroup.
    for (const char16_t* n : kNames)
        if (name == QStringView(n)) return true;
    // An unlisted or empty name is no error; it just gets no tab padding.
    return false;
}

// Answers for group boxes in the same way as the tab test does for tab sheets. The two lists share
// no name, so a caller may ask them in either order.
bool UsesGroupPadding(QStringView name) {
    // Membership is decided by this list and not by how a name ends: ExtractGroup and MathBox have
    // captions in the table above but stand in neither padding list. A new group box therefore
    // gets this padding only once its name is added here.
    static constexpr const char16_t* kNames[] = {
        u"DeformBox", u"GroupBox7", u"KaleidoGroup", u"EncodeGroup", u"GlassBox", u"SmartBox", u"MaskBox",
        u"ManualBox", u"GroupBox12", u"CommonBox", u"SpecificBox", u"GooBox", u"GooDistortBox", u"GooBox2",
        u"GooDistortBox2", u"GooSetBox", u"BrushGroup", u"BrushGroup2", u"TruchetGroup", u"CubistGroup",
        u"OutlineBox", u"ShadeBox", u"FrameBox"};
    // A numbered twin is a name of its own, so GooBox and GooBox2 are both listed. The search goes
    // through the list from the start, which is cheap for so few names, and their order has no
    // effect on the answer.
    for (const char16_t* n : kNames)
        if (name == QStringView(n)) return true;
    // Reached for labels, buttons and menu items as well, so a caller can put every name of the
    // caption table to this test without sorting out the control types first.
    return false;
}

} // namespace tv
