/*
 * Builds the test application and checks how its windows are put together: which window holds the
 * docked panels, what the menu bar contains, and which captions, list entries and help texts
 * appear. Tests that look at texts call LoadBuiltinLanguage first, and the one for the information
 * window then calls LocalizeInfoDialog. The caption table is resolved by name through captionOf,
 * while the other tests mostly reach members directly. The direct checks through harm() and goo()
 * need the two panel headers, because App.h leaves the controls of those panels incomplete. Each
 * test makes its own TestApp.
 */
#include "core/panels/GooPanels.h"
#include "core/panels/HarmPanel.h"
#include "shell/languages/LanguageIO.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// One row of the caption table. Both fields point at string literals, which live for the whole
// run, so the table can be constexpr; they become QString only when a row is checked.
struct Expected {
    const char* name;
    // Compared character for character, padding included. An empty text still gets its padding, so
    // TabPos expects four blanks, two on each side of nothing, and TruchetGroup a single one,
    // while a plain label with an empty text expects an empty string.
    const char* caption;
};

// Every control and menu item of the main window that shows a built-in Interface text, with the
// caption it must show after the built-in English texts are loaded (tab sheets padded with two
// blanks on each side, group boxes with one leading blank; keys above the built-in range empty).
constexpr Expected kMainWindowCaptions[] = {
    {"FontBtn", "Font"},
    {"LoadmaskBtn", "Load mask"},
    {"TabViewer", "  Rendered result  "},
    {"UpdateBtn", "Update mosaic"},
    {"LoadFXBtn", "Load glass"},
    {"SubmitBtn", "Submit"},
    {"SubmitCubeBtn", "Submit"},
    {"SubmitTsBtn", "Submit"},
    {"SubmitTsBtn2", "Submit"},
    {"SubmitBtn3", "Submit"},
    {"HarmBtn", "Harmonograph"},
    {"TabDraw", "  Drawing board  "},
    {"EraseBtn", "Erase"},
    {"EraseBtn2", "Erase"},
    {"EraseBtn3", "Erase"},
    {"ClearTsBtn", "Erase"},
    {"EraseTileBtn", "Erase"},
    {"CBApplymask", "Apply"},
    {"CBApplyTexture", "Apply"},
    {"ApplyShade", "Tube shade"},
    {"AutoAlias", "Auto anti-alias"},
    {"Label93", "Auto-update pattern"},
    {"AutoSave", "Automatic save"},
    {"Blending", "Degree source blend"},
    {"CBShowPictArea", "Show picture area"},
    {"CBShowPictArea2", "Show picture area"},
    {"Edges", "Clip blend edges"},
    {"GlassFX", "Glass FX"},
    {"GridShow", "Show mesh"},
    {"KeepShape", "Keep shape"},
    {"CBMeshOnly", "Wire frame only"},
    {"ShowPreview", "Show preview"},
    {"TrialRun", "Trial run (wire-frame only)"},
    {"UseText", "Use text pattern"},
    {"Label23", "Mesh colour"},
    {"Label1", "Mesh size"},
    {"Label71", "Mesh size"},
    {"Language1", "Language"},
    {"Label67", "Preset"},
    {"PresetLbl", "Preset"},
    {"DeformBox", " Deform control"},
    {"TabOptions", "  Pattern options  "},
    {"GroupBox7", " Load FX file"},
    {"TextPanel", "Text patterns"},
    {"KaleidoGroup", " Kaleidoscope control"},
    {"EncodeGroup", " Video encoder settings"},
    {"Label8", "Line"},
    {"LabelP1", "Deformation"},
    {"About2", "About"},
    {"LoadglassMenu", "Load glass FX"},
    {"Help2", "Help"},
    {"LoadmaskMenu", "Load Mask"},
    {"SavePictureMenu", "Save picture"},
    {"LoadSourceMenu", "Load source picture"},
    {"Checkforupdate1", "Check for update"},
    {"PatLbl2", "Pattern"},
    {"FreeDrawGroup", "  Free drawing control  "},
    {"NewSourceMenu", "New source picture"},
    {"TabSheet1", "  Source picture  "},
    {"Saveproject1", "Save project"},
    {"Openproject1", "Open project"},
    {"Deleteproject1", "Delete project"},
    {"CBOpenPlayer", "Open player at completion"},
    {"CBRecordAnim", "Record the animation"},
    {"AnimateBtn", "Animate"},
    {"GlassBox", " Broken glass"},
    {"Savefreedrawing1", "Save drawing board"},
    {"Showsavefolder1", "Show save folder"},
    {"Showmaskfolder1", "Show mask folder"},
    {"Showpatternfolder1", "Show pattern folder"},
    {"Showprojectfolder1", "Show project folder"},
    {"Showpicturefolder1", "Show picture folder"},
    {"Showscriptfolder1", "Show script folder"},
    {"CBAutoLoad", "Load picture at start"},
    {"Label34", "Depth of shade"},
    {"Label50", "Mirror size"},
    {"Label52", "Mirror distortion"},
    {"Label54", "Mirror hgt/wid ratio"},
    {"Label56", "Random placement"},
    {"Label85", "Random placement"},
    {"Label58", "Rotation"},
    {"OutlineBox", " Show mirror outline"},
    {"ShadeBox", " Show shade"},
    {"FrameBox", " Apply mask"},
    {"CBTrim", "Remove white edges"},
    {"SmartLbl1", "Smallest size"},
    {"SmartLbl2", "Number of levels"},
    {"SmartLbl3", "Amount"},
    {"SmartLbl4", "Accuracy"},
    {"Label62", "Accuracy"},
    {"ExtractLbl5", "Accuracy"},
    {"Label113", "Accuracy"},
    {"EnlargeLbl", "Accuracy"},
    {"SmartBox", " Smart mesh control"},
    {"MaskBox", " Masks"},
    {"MathBox", "Geometry generator controls"},
    {"Label24", "Type"},
    {"Label26", "Intensity"},
    {"Label25", "Length"},
    {"Label28", "Repeat shape"},
    {"Label29", "Density"},
    {"Label60", "Density"},
    {"Label69", "Density"},
    {"LuckyBtn", "I feel lucky"},
    {"ResetBtn3", "Reset"},
    {"GooResetBtn", "Reset"},
    {"GooResetBtn2", "Reset"},
    {"ManualBox", " Manual pattern drawing"},
    {"Opengeometry1", "Open geometry"},
    {"Savegeometry1", "Save geometry"},
    {"CBFolder", "Open folder after save"},
    {"GroupBox12", " General settings"},
    {"SettingsPanel", "Preferences"},
    {"SettingsBtn", "Preferences"},
    {"Label15", "Amplitude"},
    {"Label36", "Amplitude"},
    {"Label39", "Amplitude"},
    {"Label41", "Amplitude"},
    {"Label27", "Angle"},
    {"Label20", "Angle"},
    {"CBAlias", "Anti-alias output"},
    {"CBSkipCenter", "Skip centre area"},
    {"Label31", "Pan left/right"},
    {"RB2", "Bezier"},
    {"Label9", "Colour"},
    {"Label32", "Save colours"},
    {"TabColor", "  Colours  "},
    {"PatternsBtn", "Controls"},
    {"Label6", "Damping"},
    {"Label18", "Damping"},
    {"Label14", "Damping"},
    {"Label40", "Damping"},
    {"Label21", "Dual colour"},
    {"Label35", "End colour"},
    {"StyleLbl", "Select GUI style"},
    {"Label38", "Frequency"},
    {"Label3", "Frequency"},
    {"Label16", "Frequency"},
    {"Label11", "Frequency"},
    {"CBInterPol", "Do not interpolate points"},
    {"TabSheet5", "  Harmonograph  "},
    {"HarmPanel", "Harmonograph"},
    {"CB3", "Hor"},
    {"LuckyHarmBtn", "I feel lucky"},
    {"TabInter", "  Interactions  "},
    {"RB1", "Line"},
    {"RB3", "Multi"},
    {"CBAutoUpdate", "Check for updates at start"},
    {"Label12", "Nr. of points"},
    {"TabOption", "  Options  "},
    {"TabHorP", "  Paper horz.  "},
    {"Label19", "Paper rotation"},
    {"Label61", "Paper rotation"},
    {"PatternPanel", "Pattern control"},
    {"Label111", "Pen thickness"},
    {"TabVerA", "  Pendulum right  "},
    {"Label7", "Phase"},
    {"Label4", "Phase"},
    {"Label17", "Phase"},
    {"Label10", "Phase"},
    {"CBPrint", "Print settings on pattern"},
    {"TabVideo", "  Video scripts  "},
    {"TabScript", "  Video scripts  "},
    {"Label33", "Start colour"},
    {"Label30", "Start offset"},
    {"Sync1", "Sync pendulums"},
    {"Sync2", "Sync write disk"},
    {"TextBtn", "Text source"},
    {"CB4", "Ver"},
    {"TabHorB", "  Pendulum left  "},
    {"VideoBtn", "Video"},
    {"VideoPanel", "Video scripts"},
    {"Label22", "Zoom"},
    {"RBZoom", "Zoom"},
    {"RBZoom2", "Zoom"},
    {"TabVerP", "  Paper vert.  "},
    {"Label45", "Distance"},
    {"Label46", "Rod length"},
    {"Label47", "Disk"},
    {"Label48", "Off-set"},
    {"Label49", "Paper"},
    {"Label63", "Paper"},
    {"PantoBtn", "Pantograph"},
    {"TabPintA", "  Pantograph  "},
    {"TabPinto", "  Distances  "},
    {"TabPintRot", "  Rotations  "},
    {"Label114", "Fill-out"},
    {"Label64", "Shade depth"},
    {"Label65", "Shade colour depth"},
    {"Label66", "Brick size"},
    {"CBColorDither", "Apply dithering"},
    {"CB3D", "Draw 3D studs (LEGO)"},
    {"CBMIni1x1", "Minimize 1x1 bricks (Ministeck)"},
    {"CBMiniLshap", "Use L-shapes (Ministeck)"},
    {"CommonBox", " Common"},
    {"SpecificBox", " Specific"},
    {"TabGoo", "  Goo board  "},
    {"TabGooSet", "  Goo  "},
    {"GooPanel", "Goo settings"},
    {"GooBox", " Goo brush settings"},
    {"GooBox2", " Goo brush settings"},
    {"Label73", "Brush size"},
    {"Label78", "Brush size"},
    {"Label76", "Pinch"},
    {"Label80", "Pinch"},
    {"Label74", "Pressure"},
    {"Label81", "Pressure"},
    {"Label77", "Feather"},
    {"Label83", "Feather"},
    {"GooDistortBox", " Distortion settings"},
    {"GooDistortBox2", " Distortion settings"},
    {"GooParamLabel", "Parameter"},
    {"GooParamLabel2", "Parameter"},
    {"GooRateLabel2", "LEGO bricks"},
    {"GooBtn", "Goo"},
    {"GooBtn2", "Goo pattern"},
    {"RBWarp", "Warp"},
    {"RBWarp2", "Warp"},
    {"RBTwirl", "Twirl"},
    {"RBTwirl2", "Twirl"},
    {"RBFlower", "Flower"},
    {"RBFlower2", "Flower"},
    {"RBGooLeft", "Left / Out"},
    {"RBGooLeft2", "Left / Out"},
    {"RBGooRight", "Right / In"},
    {"RBGooRight2", "Right / In"},
    {"SaveGooMenu", "Save Goo"},
    {"Label84", "Number of divisions"},
    {"GooSetBox", " Pattern settings"},
    {"GooPanel2", "Goo pattern settings"},
    {"SaveScriptBtn1", "Save"},
    {"SaveScriptBtn", "Save"},
    {"AddScriptBtn1", "Add"},
    {"AddScriptBtn", "Add"},
    {"Label82", "Set duration (sec)"},
    {"Label98", "Set duration (sec)"},
    {"Label5", "Video bitrate"},
    {"Label43", "Video output size"},
    {"Label86", "Video frame rate"},
    {"StopBtn", "Stop"},
    {"PauseBtn", "Pause"},
    {"ResumeBtn", "Resume"},
    {"ImgInfoLbl", "Picture is not used for this pattern"},
    {"CBForceAspectRatio", "Keep aspect ratio"},
    {"BrushGroup", " Pen parameters"},
    {"BrushGroup2", " Pen opties"},
    {"Label37", "Contrast"},
    {"Label90", "Interval"},
    {"Label91", "Threshold"},
    {"Label100", "Length"},
    {"Label101", "Thickness"},
    {"Label102", "Steepness"},
    {"Label92", "Angle"},
    {"Label103", "Depth"},
    {"CBBrushHatch", "Crosshatch pattern"},
    {"CBBrushSource", "Draw over source image"},
    {"CBBrushMult", "Multiple strokes"},
    {"CBBrushNocol", "Discard the colours"},
    {"PatPanel6", "Pen strokes"},
    {"ExitMenu", "Exit"},
    {"CBRedrawHQ", "Redraw in High Quality"},
    {"DelScriptBtn", "Delete"},
    {"DelScriptBtn1", "Delete"},
    {"Label96", "Zoom factor"},
    {"SimulateBtn1", "Simulate"},
    {"SimulateBtn", "Simulate"},
    {"CBSourceCols", "Use source colours"},
    {"CB1", "Le"},
    {"CB2", "Ri"},
    {"Label104", ""},
    {"ExtractLbl6", ""},
    {"Label105", ""},
    {"Label106", ""},
    {"Label107", ""},
    {"Label108", ""},
    {"Label109", ""},
    {"Label110", ""},
    {"RBCubistRect", ""},
    {"RBCubistTri", ""},
    {"RBTruchet2", ""},
    {"RBTruchet3", ""},
    {"RandomTsBtn", ""},
    {"RandomCubeBtn", ""},
    {"TruchetGroup", " "},
    {"CubistGroup", " "},
    {"CBRandomRot", ""},
    {"Label112", ""},
    {"RBTruchet4", ""},
    {"RBTruchet1", ""},
    {"LoadTruchetMenu", ""},
    {"RBMixedTr", ""},
    {"RBLinesTr", ""},
    {"CBShowGrid", ""},
    {"CBDrawColours", ""},
    {"CBSeamless", ""},
    {"LoadPatternMenu", ""},
    {"OpenPatBtn", ""},
    {"ExtrMenu", ""},
    {"ExtractGroup", ""},
    {"ExtractLbl2", ""},
    {"OpenRawPatBtn", ""},
    {"ExtractPatBtn", ""},
    {"CBSphereOutline", ""},
    {"TabPos", "    "},
};

// A main-window control by name, wherever it is docked.
const QString* captionOf(App& app, const QString& name) {
    // The first match wins, so a name present in more than one place reports the main window's
    // control. The pointer refers to the control's own caption, not to a copy, and may be used
    // only while the App lives.
    if (ui::Control* c = app.form1.find(name)) return &c->caption();
    // Docked panels have form3 as their parent, and form3.find reaches the controls inside them,
    // as the first test below shows with TrackBarP1.
    if (ui::Control* c = app.form3.find(name)) return &c->caption();
    // Menu items are searched separately from controls, starting at the menu bar; LoadSourceMenu
    // from the table, for one, sits under PopupFile there.
    if (ui::MenuItem* m = app.form1.MainMenu.find(name)) return &m->caption();
    // Null means that the name was found nowhere. That must stay distinct from an empty caption,
    // which many rows of the table expect.
    return nullptr;
}

// Docking changes a panel's parent but not where its controls are declared: they stay members of
// form1. The lookups compare addresses, so another control with the same name would not pass.
TEST(WindowDesign, DockedPanelsLiveInTheToolWindowAndKeepTheirControls) {
    test::TestApp t;
    App& app = t.app;
    for (ui::Panel* panel : app.form1.dockedPanels())
        EXPECT_EQ(panel->parent(), &app.form3) << panel->name().toStdString();
    EXPECT_EQ(app.form3.find("TrackBarP1"), &app.form1.TrackBarP1);
    EXPECT_EQ(app.form1.find("Viewer"), &app.form1.Viewer);
    // PatPanel1 is nested: its parent is PatternPanel and not the tool window, so it cannot be one
    // of the docked panels checked above.
    EXPECT_EQ(app.form1.PatPanel1.parent(), &app.form1.PatternPanel);
    // The state right after construction: the pattern panel is on show and the harmonograph panel
    // hidden, with no call in between that switches them.
    EXPECT_TRUE(app.form1.PatternPanel.visible());
    EXPECT_FALSE(app.form1.harm().HarmPanel.visible());
}

// Items are compared by address, so both the order on the bar and the identity of each menu are
// fixed. Inserting a menu, or a Tools or File item ahead of the ones checked, shifts the indices
// and means updating this test.
TEST(WindowDesign, MenuBarHoldsTheFourMenusWithLanguageAsThirdToolsItem) {
    test::TestApp t;
    MainWindow& w = t.app.form1;
    ASSERT_EQ(w.menuBar(), &w.MainMenu);
    // Asserted, since item(3) below needs four entries to exist.
    ASSERT_EQ(w.MainMenu.count(), 4);
    EXPECT_EQ(&w.MainMenu.item(0), &w.PopupTools);
    EXPECT_EQ(&w.MainMenu.item(1), &w.PopupWindows);
    EXPECT_EQ(&w.MainMenu.item(2), &w.PopupFile);
    EXPECT_EQ(&w.MainMenu.item(3), &w.PopupProject);
    // Positions count from zero, so index 2 is the third item.
    EXPECT_EQ(&w.PopupTools.item(2), &w.Language1);
    EXPECT_EQ(&w.PopupFile.item(0), &w.LoadSourceMenu);
}

TEST(WindowDesign, EveryCaptionedControlShowsItsBuiltinEnglishCaption) {
    test::TestApp t;
    App& app = t.app;
    LoadBuiltinLanguage(app);
    for (const Expected& e : kMainWindowCaptions) {
        const QString* caption = captionOf(app, QString::fromLatin1(e.name));
        // A missing name ends the test at once, because the pointer is dereferenced next and must
        // not be null. A wrong caption is only recorded and the loop goes on, so one run can
        // report many mismatches.
        ASSERT_NE(caption, nullptr) << e.name;
        EXPECT_EQ(*caption, QString::fromLatin1(e.caption)) << e.name;
    }
}

TEST(WindowDesign, ComposedCaptionsMenusAndStatusPanel) {
    test::TestApp t;
    App& app = t.app;
    LoadBuiltinLanguage(app);
    MainWindow& w = app.form1;
    // Several of these join a text with a number or a mark: the rim caption ends in 25, the amount
    // in 60, and the diameters in empty parentheses. Others are plain texts. The rows hold control
    // pointers instead of names, so a renamed member stops the build and no search is needed.
    const std::pair<const ui::Control*, const char*> composed[] = {
        {&w.NoRim, "White rim: 25"},
        {&w.Label68, "Amount: 60"},
        {&w.PantoProgLbl, "Progress:"},
        {&w.harm().Label79, "Script file:"},
        {&w.Label99, "Script file:"},
        {&w.harm().Label94, "Inner diameter ()"},
        {&w.harm().Label95, "Inner diameter ()"},
        {&w.harm().Label42, "Outer diameter ()"},
        {&w.harm().Label44, "Outer diameter ()"},
        {&w.Label97, "Randomness"},
        {&w.goo().GooRandLbl, "Randomness"},
        {&w.Label43, "Video output size"},
        {&w.VideoPanel, "Video scripts"},
        {&w.harm().Label9, "Colour"},
        {&w.CreateVideoBtn, "Create video"},
        {&w.Label2, "Type of pattern: <none>"},
        {&w.Label13, "Size: 0 x 0"},
    };
    // Label43 and VideoPanel also stand in the caption table, so they are checked twice, there by
    // name and here by pointer.
    for (const auto& [control, caption] : composed)
        EXPECT_EQ(control->caption(), QString::fromLatin1(caption)) << control->name().toStdString();
    // Menus on the bar carry two blanks on each side of their text, like the tab sheets, and the
    // blanks are part of the compared string.
    EXPECT_EQ(w.PopupTools.caption(), "  Tools  ");
    EXPECT_EQ(w.PopupWindows.caption(), "  Windows  ");
    EXPECT_EQ(w.PopupFile.caption(), "  File  ");
    EXPECT_EQ(w.PopupProject.caption(), "  Project  "); // no built-in text: the English name
    // Panel 1 has a leading blank and panel 2 has none; both are compared exactly.
    EXPECT_EQ(w.StatusBar.panelText(1), " Ready");
    EXPECT_EQ(w.StatusBar.panelText(2), "Default settings");
}

TEST(WindowDesign, InformationWindowShowsItsUpdateCaptions) {
    test::TestApp t;
    App& app = t.app;
    LoadBuiltinLanguage(app);
    // Runs after LoadBuiltinLanguage, so that the built-in texts are in place when the dialog gets
    // its captions.
    LocalizeInfoDialog(app);
    InfoWindow& f = app.form2;
    EXPECT_EQ(f.DownBtn.caption(), "Download");
    EXPECT_EQ(f.ProdLbl.caption(), "Product name");
    EXPECT_EQ(f.FileLbl.caption(), "Download filename");
    EXPECT_EQ(f.OldLbl.caption(), "Your version");
    EXPECT_EQ(f.NewLbl.caption(), "Version on the web");
    EXPECT_EQ(f.CancelBtn.caption(), "Close");
    // These eight only have to exist under their names; what they show is not compared. The name
    // is printed because the loop shares one check.
    for (const char* name :
         {"UpdatePanel", "W1Lbl", "W2Lbl", "W3Lbl", "W4Lbl", "StatLbl", "DownLbl", "ProgBar"})
        EXPECT_NE(f.find(name), nullptr) << name;
}

TEST(WindowDesign, ListsShowTheirBuiltinEntries) {
    test::TestApp t;
    App& app = t.app;
    LoadBuiltinLanguage(app);
    MainWindow& w = app.form1;
    // Asserted because the indices below reach 22. A position in this list is the pattern kind
    // itself, 0 to 24, as PatternKindOfIndex returns it unchanged, so a moved entry would stand
    // for a different pattern.
    ASSERT_EQ(w.PatternBox.count(), 25);
    EXPECT_EQ(w.PatternBox.items()[0], "Pinch & blow");
    EXPECT_EQ(w.PatternBox.items()[15], "Harmonograph");
    EXPECT_EQ(w.PatternBox.items()[18], "Ministeck");
    EXPECT_EQ(w.PatternBox.items()[22], "Pen strokes");
    // Eleven entries put the last one at index 10, which is checked below.
    EXPECT_EQ(w.harm().MultiColorBox.count(), 11);
    EXPECT_EQ(w.harm().MultiColorBox.items()[1], "Colours from picture");
    EXPECT_EQ(w.harm().MultiColorBox.items()[10], "Colour picker BGR");
    // Whole lists are compared here, so a missing, extra or reordered entry fails, while the
    // checks above sample a few positions.
    EXPECT_EQ(w.PatBox3.items(), QStringList({"None", "Angle", "Curve", "Sine", "Tooth"}));
    EXPECT_EQ(w.GeomBox.items(), QStringList({"Square", "Brick", "Random square", "Random brick"}));
    // Three list views, two reached through harm() and one directly on the main window, share the
    // headings of their first three columns. No later column is looked at.
    for (ui::ListView* list : {&w.harm().HarmoList, &w.harm().PantoList, &w.PatList}) {
        EXPECT_EQ(list->column(0).caption, "Set");
        EXPECT_EQ(list->column(1).caption, "Frame");
        EXPECT_EQ(list->column(2).caption, "Time");
    }
}

TEST(WindowDesign, HelpTextsBelongToGroupBoxesAndTabSheets) {
    test::TestApp t;
    App& app = t.app;
    LoadBuiltinLanguage(app);
    MainWindow& w = app.form1;
    // Comparing with app.texts instead of a literal ties each control to an index, here 1 for
    // CommonBox. A help text can then be reworded without touching the test, while a control that
    // shows a different text fails.
    EXPECT_EQ(GetInformationText(app, w.CommonBox), app.texts.InformationTexts[1]);
    EXPECT_EQ(GetInformationText(app, w.EncodeGroup), app.texts.InformationTexts[33]);
    EXPECT_EQ(GetInformationText(app, w.harm().TabPintRot), app.texts.InformationTexts[28]);
    // Here it is enough that some help text exists; its index is left open.
    EXPECT_FALSE(GetInformationText(app, w.TabScript).isEmpty());
    // Keys above the built-in range and controls without help.
    EXPECT_TRUE(GetInformationText(app, w.TruchetGroup).isEmpty());
    // A control can have a caption, here "Update mosaic", and still no help; the result is then an
    // empty string.
    EXPECT_TRUE(GetInformationText(app, w.UpdateBtn).isEmpty());
    // SpecificBox has the leading blank of a group box in the caption table and a built-in
    // caption, yet no help, so being a group box does not by itself bring a help text.
    EXPECT_TRUE(GetInformationText(app, w.SpecificBox).isEmpty());
}

} // namespace
} // namespace tv
