#pragma once
#include <QString>

namespace tv {

// The program's folders, found once at start-up. No trailing separator except `ExeDir`.
struct Folders {
    QString ExeDir;      // the executable's folder, with a trailing "/"
    QString DataDir;     // the shipped data (share/tiravox/ when installed, else ExeDir), trailing "/"
    QString LanguageDir; // DataDir + "Languages"
    QString TempDir;     // private folder of this run (mode 0700), removed at shut-down
    QString DesktopDir;  // default folder of picture dialogs and videos
    QString SaveDir;     // the user's pictures folder
    QString DownloadDir; // where updates are saved
    QString SettingsDir; // documents + "/ORV/Tiravox": settings file, presets and the subfolders below
    QString MaskDir;
    QString PictureDir; // SaveDir + "/Tiravox"
    QString ProjectDir;
    QString PatternDir;
    QString GeometryDir;
    QString ScriptDir;
    QString PendulumDir;
    QString TextureDir;

    QString settingsFile() const { return SettingsDir + QStringLiteral("/Tiravox.ini"); }
    // A file of the private folder; empty (which every writer refuses) when the run has none, so
    // that nothing lands in the current or the root folder instead.
    QString tempFile(const QString& name) const {
        return TempDir.isEmpty() ? QString() : TempDir + QLatin1Char('/') + name;
    }
};

} // namespace tv
