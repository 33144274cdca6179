#pragma once
#include "core/Hooks.h"
#include "core/ProgramFlags.h"
#include "core/Random.h"
#include "core/WorkBitmaps.h"
#include "platform/ui/AppService.h"
#include "platform/ui/DialogHost.h"

namespace tv {

// The program's whole state: every window's controls, the work bitmaps, tables, flags and the
// services. main() creates one; every test creates its own.
class App {
public:
    explicit App(ui::DialogHost& dialogs) : dialogs(dialogs) {}
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    ui::DialogHost& dialogs;
    ui::AppService service;
    Random random;
    ProgramFlags flags;
    WorkBitmaps bitmaps;
    Hooks hooks;
};

} // namespace tv
