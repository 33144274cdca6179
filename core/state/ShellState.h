#pragma once
#include <QDateTime>
#include <QFont>
#include <QString>
#include <array>
#include <memory>

#include "platform/graphics/Color.h"
#include "platform/io/IniFileCache.h"
#include "platform/io/PrivateTempFolder.h"

namespace tv {

// State of the application shell that other layers read: the current pattern kind, the current
// files and the start-up bookkeeping.
struct ShellState {
    int PatternKind = 0; // 0..24, the index in the pattern list
    // The settings file as last read (ReadSettingsFile).
    io::IniFileCache SettingsReading;

    QString SourceFileName;
    QString GlassFxFileName;
    QString PatternImageFileName;
    QString HarmScriptFileName;
    QString MeshScriptFileName;
    QString RawPatternFileName;

    int CentreShiftX = 0;
    int CentreShiftY = 0;
    bool GeometryBusy = false; // the geometry preview is being drawn
    int RecentMax = 8;

    // Start folders of the file dialogs.
    QString OpenPictureFolder;
    QString SavePictureFolder;
    bool AutoSaveFailureTold = false; // told once that the automatic save fails, until it works again
    QString SaveVideoFolder;

    std::unique_ptr<io::PrivateTempFolder> TempFolder; // the private folder behind Folders::TempDir

    QFont FontDialogFont;           // start font of the text source's font dialog
    Color FontDialogColor = kBlack; // the colour chosen with it, which the text is drawn in
    std::array<QString, 3> SplashTexts;
    bool CloseRequested = false; // a close asked for during a pattern run, done once it has unwound

    QDateTime StartTime; // taken during main-window creation; the start-up check counts from it
    bool StatusPanelsSized = false;
    bool Activating = false; // the first activation is under way (its pending messages run)
    bool StartupCheckDone = false;
};

} // namespace tv
