#pragma once
#include "core/Folders.h"
#include "core/Hooks.h"
#include "core/LanguageTables.h"
#include "core/MeshTables.h"
#include "core/Random.h"
#include "core/state/BoardState.h"
#include "core/state/BricksState.h"
#include "core/state/EffectsState.h"
#include "core/state/EngineState.h"
#include "core/state/GooState.h"
#include "core/state/PatternCreationState.h"
#include "core/state/PendulumState.h"
#include "core/state/PictureState.h"
#include "core/state/ProgramFlags.h"
#include "core/state/ScriptState.h"
#include "core/state/ShellState.h"
#include "core/state/TileState.h"
#include "core/state/UpdateState.h"
#include "core/state/VideoExportState.h"
#include "core/state/VideoFrameState.h"
#include "core/state/WorkBitmaps.h"
#include "core/windows/AboutBox.h"
#include "core/windows/HelpWindow.h"
#include "core/windows/InfoWindow.h"
#include "core/windows/MainWindow.h"
#include "core/windows/SplashWindow.h"
#include "core/windows/ToolWindow.h"
#include "platform/ui/AppService.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/StyleRegistry.h"

namespace tv {

// The program's whole state: every window's controls, the work bitmaps, tables, flags and the
// services. main() creates one; every test creates its own.
class App {
public:
    // Out of line: made inline, the construction and destruction of every member was compiled
    // again in each file that makes an App (every test).
    explicit App(ui::DialogHost& dialogs);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    ui::DialogHost& dialogs;
    ui::AppService service;
    ui::StyleRegistry styles;
    Random random;
    ProgramFlags flags;
    WorkBitmaps bitmaps;
    Hooks hooks;
    Folders folders;
    ShellState shell;
    PictureState pictures;
    VideoFrameState video;
    ScriptState scripts;
    LanguageTables texts;
    MeshTables mesh;
    EffectsState effects;
    EngineState engine;
    GooState goo;
    BoardState boards;
    TileState tiles;
    PatternCreationState creation;
    PendulumState pendulum;
    ToolPanelState toolPanels;
    BricksState bricks;
    UpdateState update;

    MainWindow form1;
    InfoWindow form2;
    ToolWindow form3;
    AboutBox form5;
    SplashWindow splash;
    HelpWindow helpForm;

    // Last, so that it goes first: a run still open is finished before any window is gone.
    VideoExportState videoExport;
};

} // namespace tv
