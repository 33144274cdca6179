#include "shell/startup/Settings.h"

#include "core/App.h"
#include "core/Format.h"
#include "engine/boards/GeometryControls.h"
#include "engine/boards/GeometryFile.h"
#include "generators/pendulum/ColourPresets.h"
#include "platform/io/IniFile.h"
#include "platform/io/StandardFolders.h"

#include <QDir>
#include <QFile>

namespace tv {

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kProject = QStringLiteral("Project");
const QString kDirectories = QStringLiteral("Directories");

// Why the settings file as read must be neither read nor written over; empty when it is usable.
QString unusable(const io::IniFile& ini) {
    if (ini.unreadable()) return ini.readError();
    if (!ini.holdsText()) return QStringLiteral("not a text file");
    return {};
}

} // namespace

void LocateFolders(App& app) {
    Folders& f = app.folders;
    if (f.ExeDir.isEmpty()) f.ExeDir = io::StandardFolders::executableFolder() + QLatin1Char('/');
    f.DataDir = io::StandardFolders::shippedData(f.ExeDir);
    f.LanguageDir = f.DataDir + QStringLiteral("Languages");
    f.DesktopDir = io::StandardFolders::desktop();
    f.SaveDir = io::StandardFolders::pictures();
    f.DownloadDir = io::StandardFolders::downloads();
    QString documents = io::StandardFolders::documents();
    if (documents.isEmpty()) documents = io::StandardFolders::home() + QStringLiteral("/Documents");
    f.SettingsDir = documents + QStringLiteral("/ORV/Tiravox");
    app.shell.SaveVideoFolder = f.SettingsDir + QStringLiteral("/Video");
    f.MaskDir = f.SettingsDir + QStringLiteral("/Masks");
    f.PictureDir = f.SaveDir + QStringLiteral("/Tiravox");
    f.ProjectDir = f.SettingsDir + QStringLiteral("/Projects");
    f.PatternDir = f.SettingsDir + QStringLiteral("/Patterns");
    f.GeometryDir = f.SettingsDir + QStringLiteral("/Geometries");
    f.ScriptDir = f.SettingsDir + QStringLiteral("/Scripts");
    f.PendulumDir = f.SettingsDir + QStringLiteral("/Pendulums");
    f.TextureDir = f.SettingsDir + QStringLiteral("/Textures");
    app.shell.SavePictureFolder = f.SaveDir;
    app.shell.OpenPictureFolder = f.PictureDir;
}

void InitializeFolders(App& app) {
    LocateFolders(app);
    Folders& f = app.folders;
    if (f.TempDir.isEmpty()) {
        // What runs that were killed left behind goes first.
        io::PrivateTempFolder::removeStale();
        app.shell.TempFolder = std::make_unique<io::PrivateTempFolder>();
        f.TempDir = app.shell.TempFolder->path();
        if (!app.shell.TempFolder->isValid()) {
            // Said once; what needs the folder (the start picture, script working copies, goo
            // undo, video sources) is refused from here on, never written elsewhere.
            const QString message =
                QStringLiteral("No private folder for temporary files could be made (%1). Tiravox runs "
                               "without one: the start picture, key-frame scripts, goo undo and videos "
                               "are not available. Set TMPDIR to a writable folder and start again.")
                    .arg(app.shell.TempFolder->errorString());
            app.form1.Dump.append(message);
            app.dialogs.warning(message);
        }
    }
    // On first start the folder tree is made here (an installer made it elsewhere).
    for (const QString& dir : {f.MaskDir, f.ProjectDir, f.PatternDir, f.GeometryDir, f.ScriptDir,
                               f.PendulumDir, f.TextureDir, f.PictureDir})
        if (!dir.startsWith(QLatin1Char('/')) || !QDir().mkpath(dir))
            app.form1.Dump.append(QStringLiteral("Folder not created: ") + dir);
    InstallShippedColorPresets(app);
}

void KeepUnreadableSettings(App& app, const QString& reason) {
    const QString path = app.folders.settingsFile();
    const QString aside = path + QStringLiteral(".bad");
    // A settings file that exists but cannot be read is never replaced by defaults: it is moved
    // aside, so that what it holds can be recovered, and the program runs on its defaults.
    QFile::remove(aside);
    const bool moved = QFile::rename(path, aside);
    QString message =
        QStringLiteral(
            "The settings file %1 could not be read (%2). Tiravox starts with its default settings")
            .arg(path, reason);
    message += moved ? QStringLiteral("; the file was kept as %1.").arg(aside)
                     : QStringLiteral("; the file is left as it is and will not be overwritten.");
    app.form1.Dump.append(message);
    app.dialogs.warning(message);
}

std::shared_ptr<const io::IniFile> ReadSettingsFile(App& app) {
    return app.shell.SettingsReading.read(app.folders.settingsFile());
}

void ReadSettings(App& app) {
    MainWindow& w = app.form1;
    const std::shared_ptr<const io::IniFile> read = ReadSettingsFile(app);
    const QString why = unusable(*read);
    if (!why.isEmpty()) KeepUnreadableSettings(app, why);
    const io::IniFile none;
    const io::IniFile& ini = why.isEmpty() ? *read : none; // nothing is taken from an unusable file
    app.texts.CurrentLanguage =
        ini.readString(kSettings, QStringLiteral("Language"), QStringLiteral("English"));
    w.CBAutoUpdate.setChecked(ini.readBool(kSettings, QStringLiteral("AutoUpdate"), true));
    // No update page is published, so there is no default: the person sets one here.
    app.update.UpdatePageAddress =
        ini.readString(kSettings, QStringLiteral("UpdatePage"), QString()).trimmed();
    app.shell.GlassFxFileName = ini.readString(kDirectories, QStringLiteral("glassFX File"), QString());
    w.LineSpin.setValue(ini.readInteger(kSettings, QStringLiteral("Pen width"), 1));
    w.CBAutoLoad.setChecked(ini.readBool(kSettings, QStringLiteral("LoadPictureAtStart"), true));
    w.CBAutomatic.setChecked(ini.readBool(kSettings, QStringLiteral("AutomaticRefresh"), true));
    w.CBFolder.setChecked(ini.readBool(kProject, QStringLiteral("ShowDir"), true));
    w.GridShape.setSelected(
        Color(std::uint32_t(ini.readInteger(kSettings, QStringLiteral("MeshColour"), 0))));
}

bool SaveSettings(App& app, QString* error) {
    if (!app.flags.FormCreated) return true;
    MainWindow& w = app.form1;
    io::IniFile ini = *ReadSettingsFile(app);
    if (const QString why = unusable(ini); !why.isEmpty()) {
        // Kept as it is: the person was told at start-up that it will not be overwritten.
        w.Dump.append(QStringLiteral("Settings not saved over the unreadable file (") + why + QLatin1Char(')'));
        return true;
    }
    ini.writeBool(kSettings, QStringLiteral("LoadPictureAtStart"), w.CBAutoLoad.checked());
    ini.writeBool(kSettings, QStringLiteral("AutoUpdate"), w.CBAutoUpdate.checked());
    ini.writeBool(kProject, QStringLiteral("ShowDir"), w.CBFolder.checked());
    ini.writeString(kSettings, QStringLiteral("Language"), app.texts.CurrentLanguage);
    ini.writeBool(kSettings, QStringLiteral("AutomaticRefresh"), w.CBAutomatic.checked());
    ini.writeString(kSettings, QStringLiteral("VisualStyle"), app.styles.activeName());
    ini.writeInteger(kSettings, QStringLiteral("MeshColour"), int(w.GridShape.selected().value));

    // The rows' switches are not kept: after a restart every row starts inactive.
    WriteGeometrySection(ini, GeometrySettingsOf(app), false);
    ini.writeInteger(kSettings, QStringLiteral("Pen width"), w.LineSpin.value());
    // The pendulum sections are only read from this file (projects carry them): values put there
    // by hand stay as they are.

    QString why;
    if (ini.save(&why)) return true;
    w.Dump.append(QStringLiteral("Settings not saved (") + why + QLatin1Char(')'));
    if (error) *error = why;
    return false;
}

} // namespace tv
