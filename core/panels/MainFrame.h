/*
 * Builds the main window as one object whose data members are the controls themselves. The member
 * list names each control and gives the visible ones their parent, so constructing the struct
 * creates the tree from the form downwards in declaration order. The constructor body then works
 * on finished controls: it links the menus, loads the built-in English text, sets sizes, captions
 * and alignment, and hides what must not show at the start. No event handler is attached here; the
 * controls are public so that other code can reach them by member name.
 */
#pragma once
#include "platform/ui/Controls.h"

#include <QFile>

namespace tv::panels {

// The main window's own frame: menu bar, the tool bar of panel buttons, the paper and mesh row,
// the main view area with its pages, the status bar and the hidden helpers.
struct MainFrame {
    // The body may use every member, even those declared far below, because C++ constructs them
    // all before the body starts. The form is borrowed: only its address is kept and nothing here
    // deletes it, so it must exist before the frame does.
    explicit MainFrame(ui::Form& form) : form_(&form) {
        MainMenu.link(PopupTools);
        MainMenu.link(PopupWindows);
        MainMenu.link(PopupFile);
        MainMenu.link(PopupProject);
        // The order of the list matters. Language1 is expected as the third item and comes third
        // here, after Checkforupdate1 and ExtrMenu; a new entry put in front of it would push it
        // to fourth place.
        for (ui::MenuItem* item :
             {&Checkforupdate1, &ExtrMenu, &Language1, &Otherlanguages1, &ToolsSep1, &Help2, &About2})
            PopupTools.link(*item);
        for (ui::MenuItem* item : {&Showsavefolder1, &Showpicturefolder1, &Showmaskfolder1,
                                   &Showpatternfolder1, &Showprojectfolder1, &Showscriptfolder1})
            PopupWindows.link(*item);
        // LoadSourceMenu has to stay first for the same reason of position. The two separators are
        // ordinary items with the caption "-", splitting the menu into six entries for opening or
        // creating, two for saving, and exit.
        for (ui::MenuItem* item :
             {&LoadSourceMenu, &NewSourceMenu, &LoadmaskMenu, &LoadglassMenu, &LoadPatternMenu,
              &LoadTruchetMenu, &FileSep1, &SavePictureMenu, &SaveGooMenu, &FileSep2, &ExitMenu})
            PopupFile.link(*item);
        for (ui::MenuItem* item : {&Openproject1, &Saveproject1, &Deleteproject1, &ProjectSep1,
                                   &Opengeometry1, &Savegeometry1, &Savefreedrawing1})
            PopupProject.link(*item);

        // The built-in English language file, the fallback of every language load.
        QFile builtin(QStringLiteral(":/builtin/English.lan"));
        // A path starting with ":/" is read from the resources built into the program, so no file
        // on disk is needed. If opening fails, no text is set and construction carries on without
        // a message. The bytes are decoded as UTF-8, so the resource has to be stored in that
        // encoding.
        if (builtin.open(QIODevice::ReadOnly)) English.setText(QString::fromUtf8(builtin.readAll()));

        // One width for each of the six panels StatusBar is declared with. The array, the loop
        // limit and that panel count have to change together, or the loop reads past the array or
        // leaves panels unset.
        const int widths[] = {120, 120, 140, 300, 70, 100};
        for (int i = 0; i < 6; ++i)
            StatusBar.setPanelWidth(i, widths[i]);
        SwitchSpin.setVisible(false);
        GaugeBar.setVisible(false); // shown by the work that reports progress
        // Panels are counted from 0, so this is the fourth one, whose width of 300 is the largest
        // in the table above.
        GaugeBar.setOverPanel(3);

        ImgInfoLbl.setVisible(false);
        // This panel is a child of the form, not of TabGoo, so leaving the goo page does not hide
        // it; it needs its own switch.
        GooZoomPanel.setVisible(false);
        // The goo board: its view with the program's own scroll bars right and below it.
        GooImg.setExternalScrollBars(true);
        GooImg.setAlign(ui::Align::Client);
        // VerGooBar takes the right side and GooBotPanel the bottom strip. Inside that strip
        // ZoomEdge takes the right end and HorGooBar fills the remainder, which keeps the
        // horizontal bar out of the corner.
        VerGooBar.setAlign(ui::Align::Right);
        GooBotPanel.setAlign(ui::Align::Bottom);
        HorGooBar.setAlign(ui::Align::Client);
        ZoomEdge.setAlign(ui::Align::Right);
        // The casts are needed because a braced list in a range loop must have a single element
        // type, and memos and image views are different classes. The menu lists above need none,
        // as their pointers share one type.
        for (ui::Control* hidden :
             {static_cast<ui::Control*>(&English), static_cast<ui::Control*>(&HidMemo),
              static_cast<ui::Control*>(&LegoEdit), static_cast<ui::Control*>(&MinisteckEdit),
              static_cast<ui::Control*>(&Nop), static_cast<ui::Control*>(&EmergencyImg)})
            hidden->setVisible(false);
        RBTr2x.setCaption("2x");
        RBTr4x.setCaption("4x");
        RBTr8x.setCaption("8x");
        CBShowGrid.setCaption("Show grid");
        // The drawboard at scale 1 (508 pixels between margins of 8) beside its controls, so the
        // page shows it whole.
        TileViewer32.setSize(525, 525);
        // The width covers 8 + 508 + 8 = 524 pixels with one to spare. A change of the drawboard's
        // scale or margins has to be carried over to that size.
        TileViewer32.setAlign(ui::Align::Left);
        TilePanel.setVisible(false);
        for (ui::ImageView* board : {&DrawImg, &ManuImg, &TileViewer32})
            board->setLineDrawing(true);
        // DrawImg, ManuImg and TilePanel share the page TabDraw. All three start hidden, so
        // whichever one is wanted has to be shown explicitly.
        ManuImg.setVisible(false);
        DrawImg.setVisible(false);
        // The left bar, the pattern and mesh rows on top, the pages over the rest.
        ToolBarPanel.setAlign(ui::Align::Left);
        ToolBarPanel.setArrangement(ui::Arrangement::Column);
        MeshPanel.setAlign(ui::Align::Top);
        MeshPanel.setArrangement(ui::Arrangement::Row);
        // Breaks the row into two lines: the pattern kind with its update button stays on the
        // first, and the paper, mesh and line controls start the second.
        Label63.setStartsLine(true);
        PageControl0.setAlign(ui::Align::Client);
        GooZoomPanel.setAlign(ui::Align::Bottom);
        GooZoomPanel.setArrangement(ui::Arrangement::Row);
        for (ui::Button* big :
             {&PatternsBtn, &SettingsBtn, &VideoBtn, &TextBtn, &HarmBtn, &PantoBtn, &GooBtn, &GooBtn2})
            big->setSize(48, 48);
    }

private:
    // Must stay above the controls. Members are initialised in declaration order, and the
    // top-level panels below read this pointer in their initialisers; moved to the end, it would
    // still be unset when they use it.
    ui::Form* form_;

public:
    // Menu bar: the four menus of the window frame.
    ui::MenuItem MainMenu{"MainMenu"};
    // Menu items get no parent here; they become part of the menu only through the link calls in
    // the constructor, so a new item needs both a member and a place in a list there.
    ui::MenuItem PopupTools{"PopupTools"};
    ui::MenuItem PopupWindows{"PopupWindows"};
    ui::MenuItem PopupFile{"PopupFile"};
    ui::MenuItem PopupProject{"PopupProject"};
    // Tools
    ui::MenuItem Checkforupdate1{"Checkforupdate1"};
    ui::MenuItem ExtrMenu{"ExtrMenu", "Pattern extractor"};
    ui::MenuItem Language1{"Language1"}; // third item: the language sub-menu
    ui::MenuItem Otherlanguages1{"Otherlanguages1", "Other languages ..."};
    ui::MenuItem ToolsSep1{"ToolsSep1", "-"};
    ui::MenuItem Help2{"Help2"};
    ui::MenuItem About2{"About2"};
    // Windows: the program's folders
    ui::MenuItem Showsavefolder1{"Showsavefolder1"};
    ui::MenuItem Showpicturefolder1{"Showpicturefolder1"};
    ui::MenuItem Showmaskfolder1{"Showmaskfolder1"};
    ui::MenuItem Showpatternfolder1{"Showpatternfolder1"};
    ui::MenuItem Showprojectfolder1{"Showprojectfolder1"};
    ui::MenuItem Showscriptfolder1{"Showscriptfolder1"};
    // File
    ui::MenuItem LoadSourceMenu{"LoadSourceMenu"}; // first item: the recent pictures sub-menu
    ui::MenuItem NewSourceMenu{"NewSourceMenu"};
    ui::MenuItem LoadmaskMenu{"LoadmaskMenu"};
    ui::MenuItem LoadglassMenu{"LoadglassMenu"};
    ui::MenuItem LoadPatternMenu{"LoadPatternMenu", "Open pattern image"};
    ui::MenuItem LoadTruchetMenu{"LoadTruchetMenu", "Load Truchet tile"};
    ui::MenuItem FileSep1{"FileSep1", "-"};
    ui::MenuItem SavePictureMenu{"SavePictureMenu"};
    ui::MenuItem SaveGooMenu{"SaveGooMenu"};
    ui::MenuItem FileSep2{"FileSep2", "-"};
    ui::MenuItem ExitMenu{"ExitMenu"};
    // Project
    ui::MenuItem Openproject1{"Openproject1"};
    ui::MenuItem Saveproject1{"Saveproject1"};
    ui::MenuItem Deleteproject1{"Deleteproject1"};
    ui::MenuItem ProjectSep1{"ProjectSep1", "-"};
    ui::MenuItem Opengeometry1{"Opengeometry1"};
    ui::MenuItem Savegeometry1{"Savegeometry1"};
    ui::MenuItem Savefreedrawing1{"Savefreedrawing1"};

    // Left bar: the panel buttons and the zoom of the views.
    ui::Panel ToolBarPanel{"ToolBarPanel", form_};
    ui::Button PatternsBtn{"PatternsBtn", &ToolBarPanel};
    ui::Button SettingsBtn{"SettingsBtn", &ToolBarPanel};
    ui::Button VideoBtn{"VideoBtn", &ToolBarPanel};
    ui::Button TextBtn{"TextBtn", &ToolBarPanel};
    ui::Button HarmBtn{"HarmBtn", &ToolBarPanel};
    ui::Button PantoBtn{"PantoBtn", &ToolBarPanel};
    ui::Button GooBtn{"GooBtn", &ToolBarPanel, "Goo"};
    ui::Button GooBtn2{"GooBtn2", &ToolBarPanel, "Goo pattern"};
    ui::Label Label22{"Label22", &ToolBarPanel};
    ui::TrackBar ZoomBar{"ZoomBar", &ToolBarPanel, 5, 400, 100};
    ui::Button Zoom100{"Zoom100", &ToolBarPanel, "1:1"};
    ui::Button ZoomFit{"ZoomFit", &ToolBarPanel, "Fit"};

    // Pattern kind and the paper, mesh and line row.
    ui::Panel MeshPanel{"MeshPanel", form_};
    ui::Label PatLbl2{"PatLbl2", &MeshPanel};
    ui::ComboBox PatternBox{"PatternBox", &MeshPanel};
    ui::Button UpdateBtn{"UpdateBtn", &MeshPanel};
    ui::Label Label63{"Label63", &MeshPanel};
    // The last argument is a zero-based choice: index 2 selects A3. Inserting a size in front of
    // it would change the start value.
    ui::ComboBox PaperBox{"PaperBox", &MeshPanel, {"A5", "A4", "A3", "A2", "A1", "A0"}, 2};
    ui::Label Label1{"Label1", &MeshPanel};
    ui::FloatSpinEdit MeshSpin{"MeshSpin", &MeshPanel, 5, 100, 20, 1, 0};
    ui::SpinEdit SwitchSpin{"SwitchSpin", &MeshPanel};
    ui::Label Label8{"Label8", &MeshPanel};
    ui::SpinEdit LineSpin{"LineSpin", &MeshPanel, 1, 9, 1};
    ui::CheckBox CBAutomatic{"CBAutomatic", &MeshPanel, true};
    ui::Label Label93{"Label93", &MeshPanel};
    ui::CheckBox CBMeshOnly{"CBMeshOnly", &MeshPanel, true};
    ui::Label Label23{"Label23", &MeshPanel};
    ui::ColorBox GridShape{"GridShape", &MeshPanel, kBlack};
    ui::Label Label13{"Label13", &MeshPanel};

    // Main view area.
    ui::PageControl PageControl0{"PageControl0", form_};
    ui::TabSheet TabViewer{"TabViewer", &PageControl0};
    ui::ImageView Viewer{"Viewer", &TabViewer};
    ui::TabSheet TabDraw{"TabDraw", &PageControl0};
    ui::ImageView DrawImg{"DrawImg", &TabDraw};
    ui::ImageView ManuImg{"ManuImg", &TabDraw};
    // Tile drawboard of the Truchet tiles.
    ui::Panel TilePanel{"TilePanel", &TabDraw};
    ui::ImageView TileViewer32{"TileViewer32", &TilePanel};
    ui::Label Label112{"Label112", &TilePanel, "Amount of line echoes"};
    ui::RadioButton RBTr2x{"RBTr2x", &TilePanel, true};
    ui::RadioButton RBTr4x{"RBTr4x", &TilePanel};
    ui::RadioButton RBTr8x{"RBTr8x", &TilePanel};
    ui::Label Label111{"Label111", &TilePanel};
    ui::SpinEdit SpinEdit3{"SpinEdit3", &TilePanel, 1, 8, 3};
    ui::Label Label113{"Label113", &TilePanel};
    ui::SpinEdit RedrawSpin{"RedrawSpin", &TilePanel, 1, 10, 5};
    ui::CheckBox CBShowGrid{"CBShowGrid", &TilePanel};
    ui::Button EraseTileBtn{"EraseTileBtn", &TilePanel};
    ui::Button SubmitTsBtn2{"SubmitTsBtn2", &TilePanel};
    // Source picture.
    ui::TabSheet TabSheet1{"TabSheet1", &PageControl0};
    ui::ImageView Image2{"Image2", &TabSheet1};
    ui::Label ImgInfoLbl{"ImgInfoLbl", &TabSheet1};
    // Goo board.
    ui::TabSheet TabGoo{"TabGoo", &PageControl0};
    ui::ImageView GooImg{"GooImg", &TabGoo};
    ui::ScrollBar VerGooBar{"VerGooBar", &TabGoo, ui::ScrollBar::Orientation::Vertical};
    ui::Panel GooBotPanel{"GooBotPanel", &TabGoo};
    ui::ScrollBar HorGooBar{"HorGooBar", &GooBotPanel, ui::ScrollBar::Orientation::Horizontal};
    ui::Panel ZoomEdge{"ZoomEdge", &GooBotPanel};
    // Hidden page: built-in texts, libraries and pictures of the window design.
    ui::TabSheet TabHidden{"TabHidden", &PageControl0, "Hidden"};
    // The only memo given text by the constructor.
    ui::Memo English{"English", &TabHidden};
    ui::Memo LegoEdit{"LegoEdit", &TabHidden};
    ui::Memo MinisteckEdit{"MinisteckEdit", &TabHidden};
    ui::Memo Dump{"Dump", &TabHidden};
    ui::Memo HidMemo{"HidMemo", &TabHidden};
    ui::ImageView Nop{"Nop", &TabHidden};
    ui::ImageView EmergencyImg{"EmergencyImg", &TabHidden};

    // Zoom of the goo board, shown while the goo page is active.
    ui::Panel GooZoomPanel{"GooZoomPanel", form_};
    ui::Button Goo1xBtn{"Goo1xBtn", &GooZoomPanel, "1:1"};
    ui::Button GooFitBtn{"GooFitBtn", &GooZoomPanel, "Fit"};
    ui::TrackBar GooZoomBar{"GooZoomBar", &GooZoomPanel, 10, 100, 50};

    ui::StatusBar StatusBar{"StatusBar", form_, 6};
    ui::Gauge GaugeBar{"GaugeBar", form_};

    // Declared last, so it is constructed after all controls and destroyed before any of them.
    ui::Timer DateTimer{"DateTimer", 1000, true};
};

} // namespace tv::panels
