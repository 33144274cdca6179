#include "shell/pictures/RecentPictures.h"
#include "core/TextKeys.h"

#include "core/App.h"
#include "platform/io/IniFile.h"
#include "platform/io/PictureFiles.h"
#include "shell/pictures/SourcePicture.h"
#include "shell/startup/Settings.h"
#include "video/VideoFrames.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <optional>

namespace tv {

namespace {

const QString kSection = QStringLiteral("Files");

QString keyOf(int n) {
    return QStringLiteral("Picture%1").arg(n);
}

QString caption(int n, const QString& path, bool padded) {
    const QString name = QFileInfo(path).fileName();
    return padded ? QString::asprintf("%2d.  ", n) + name : QString::asprintf("%d.  ", n) + name;
}

bool haveSettings(const App& app) {
    return !app.folders.SettingsDir.isEmpty();
}

// Saves the settings file with the list; a failure is told, as every settings write is.
void saveList(App& app, const io::IniFile& ini) {
    QString why;
    if (ini.save(&why)) return;
    app.form1.Dump.append(QStringLiteral("Settings not saved (") + why + QLatin1Char(')'));
    app.dialogs.warning(QStringLiteral("The list of recent pictures could not be saved in the settings file "
                                       "%1 (%2). The file was left as it was.")
                            .arg(app.folders.settingsFile(), why));
}

// Rewrites the section from the list: erased first so that no key of an older, longer list
// survives. The built-in start picture is never written.
void writeSection(App& app) {
    if (!haveSettings(app)) return;
    io::IniFile ini = *ReadSettingsFile(app);
    ini.eraseSection(kSection);
    const QStringList& list = app.pictures.RecentPictures;
    int n = 0;
    for (const QString& path : list) {
        if (path == app.pictures.BuiltinPicture) continue;
        ini.writeString(kSection, keyOf(++n), path);
    }
    saveList(app, ini);
}

void clickEntry(App& app, ui::MenuItem& item) {
    LoadExistingPicture(app, item);
}

// One radio entry per list entry, in list order.
void rebuildMenu(App& app, bool padded) {
    ui::MenuItem& menu = app.form1.LoadSourceMenu;
    menu.clear();
    const QStringList& list = app.pictures.RecentPictures;
    for (int i = 0; i < list.size(); ++i) {
        ui::MenuItem& item =
            menu.add(QStringLiteral("RecentPicture%1").arg(i + 1), caption(i + 1, list[i], padded));
        item.setRadioItem(true);
        item.OnClick = [&app](ui::MenuItem& sender) { clickEntry(app, sender); };
    }
    if (menu.count() > 0) menu.item(0).setChecked(true);
}

int positionOf(const ui::MenuItem& menu, const ui::MenuItem& item) {
    for (int i = 0; i < menu.count(); ++i)
        if (&menu.item(i) == &item) return i;
    return -1;
}

int checkedPosition(const ui::MenuItem& menu) {
    for (int i = 0; i < menu.count(); ++i)
        if (menu.item(i).checked()) return i;
    return -1;
}

} // namespace

void LoadRecentPictures(App& app) {
    QStringList& list = app.pictures.RecentPictures;
    list.clear();
    app.pictures.BuiltinPicture.clear();
    if (haveSettings(app)) {
        io::IniFile ini = *ReadSettingsFile(app);
        bool dropped = false;
        for (int n = 1; n <= app.shell.RecentMax; ++n) {
            const QString key = keyOf(n);
            if (!ini.valueExists(kSection, key)) continue;
            const QString path = ini.readString(kSection, key);
            if (!path.isEmpty() && QFileInfo(path).isFile() && !list.contains(path)) {
                list.append(path);
            } else {
                ini.deleteKey(kSection, key);
                dropped = true;
            }
        }
        if (dropped) saveList(app, ini);
    }
    if (list.isEmpty()) {
        const QString path = WriteBuiltinStartPicture(app);
        if (!path.isEmpty()) list.append(path);
    }
    rebuildMenu(app, false);
    app.shell.SourceFileName = list.isEmpty() ? QString() : list.first();
    app.pictures.RecentIndex = 1;
}

QString WriteBuiltinStartPicture(App& app) {
    // The stored file's bytes as they are: nothing to draw or encode at start. The file lives in
    // this run's private folder, which goes with the run, so it is written plainly, not through
    // a synced temporary file.
    const QString path = app.folders.tempFile(kBuiltinPictureName);
    if (path.isEmpty()) return {};
    const QResource picture(QStringLiteral(":/builtin/StartPicture.jpg"));
    const QByteArray bytes = picture.uncompressedData();
    QFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        return {};
    }
    file.close();
    app.pictures.BuiltinPicture = path;
    return path;
}

namespace {

// Writes or clears the name of the picture being loaded at start; false when the settings file
// could not take it (then no later start can find it either).
bool markStartLoad(App& app, const QString& path) {
    if (!haveSettings(app)) return false;
    io::IniFile ini = *ReadSettingsFile(app);
    if (path.isEmpty()) {
        if (!ini.valueExists(kSection, kLoadingKey)) return true;
        ini.deleteKey(kSection, kLoadingKey);
    } else {
        ini.writeString(kSection, kLoadingKey, path);
    }
    return ini.save();
}

QString unfinishedStartLoad(App& app) {
    if (!haveSettings(app)) return {};
    return ReadSettingsFile(app)->readString(kSection, kLoadingKey);
}

bool loadEntry(App& app, ui::MenuItem& sender) {
    ui::MenuItem& menu = app.form1.LoadSourceMenu;
    const QStringList& list = app.pictures.RecentPictures;
    const int pos = positionOf(menu, sender);
    if (pos < 0 || pos >= list.size()) return false;
    const int before = checkedPosition(menu);
    const QString previousFile = app.shell.SourceFileName;

    app.pictures.RecentIndex = pos + 1;
    sender.setChecked(true);
    app.shell.SourceFileName = list[pos];
    app.pictures.OpenPictureFileName = app.shell.SourceFileName;
    app.flags.PictureFromList = true;
    if (!LoadPicture(app)) {
        // The picture in use stays, and so does its entry.
        app.shell.SourceFileName = previousFile;
        if (before >= 0) menu.item(before).setChecked(true);
        app.pictures.RecentIndex = before >= 0 ? before + 1 : 1;
        return false;
    }
    // A start picture that did not load at start and was now opened by hand is the start picture
    // again.
    if (unfinishedStartLoad(app) == app.shell.SourceFileName) markStartLoad(app, QString());
    if (list.size() > 1) PromoteRecentPicture(app);
    if (!app.form1.UseText.checked())
        app.form1.setCaption(kProgramCaption + QStringLiteral(" - ") +
                             QFileInfo(app.shell.SourceFileName).fileName());
    PrepareVideoSource(app);
    return true;
}

} // namespace

void LoadExistingPicture(App& app, ui::MenuItem& sender) {
    loadEntry(app, sender);
}

void PromoteRecentPicture(App& app) {
    if (!app.flags.FormCreated) return;
    QStringList& list = app.pictures.RecentPictures;
    const int index = app.pictures.RecentIndex;
    if (index < 1 || index > list.size()) return;
    list.removeAt(index - 1);
    list.prepend(app.shell.SourceFileName);
    ui::MenuItem& menu = app.form1.LoadSourceMenu;
    // The entries keep their menu items (one of them may be running its click); only the
    // captions move.
    for (int i = 0; i < menu.count() && i < list.size(); ++i)
        menu.item(i).setCaption(caption(i + 1, list[i], false));
    if (menu.count() > 0) menu.item(0).setChecked(true);
    writeSection(app);
    app.pictures.RecentIndex = 1;
}

namespace {

// While the start picture loads, the splash says how to skip it (Esc cancels a picture's load).
class SplashSkipHint {
public:
    explicit SplashSkipHint(App& app) : app_(app), caption_(app.splash.Label1.caption()) {
        if (!app_.splash.visible()) return;
        app_.splash.Label1.setCaption(caption_ + QStringLiteral("  (Esc skips the start picture)"));
        app_.service.processMessages();
    }
    ~SplashSkipHint() { app_.splash.Label1.setCaption(caption_); }
    SplashSkipHint(const SplashSkipHint&) = delete;
    SplashSkipHint& operator=(const SplashSkipHint&) = delete;

private:
    App& app_;
    QString caption_;
};

} // namespace

void LoadStartPicture(App& app) {
    const QString path = app.shell.SourceFileName;
    // No recent picture and no built-in one (a run without a temp folder, already told so).
    if (path.isEmpty()) return;
    const QString unfinished = unfinishedStartLoad(app);
    bool loaded = false;
    if (!unfinished.isEmpty() && unfinished == path && path != app.pictures.BuiltinPicture) {
        // The mark stays until the picture is opened by hand: every start until then skips it.
        app.dialogs.warning(
            QStringLiteral("The picture \"%1\" did not load when Tiravox last started (its load was "
                           "cancelled, failed or did not finish), so it was not opened at start. You can "
                           "open it from the File menu (Load source picture).")
                .arg(QFileInfo(path).fileName()));
        // No entry of the list is the picture in use now.
        ui::MenuItem& menu = app.form1.LoadSourceMenu;
        for (int i = 0; i < menu.count(); ++i)
            menu.item(i).setChecked(false);
    } else {
        // The built-in picture is never skipped, so it is not marked: a start without a picture
        // of the person's own writes no settings file. A mark left by a picture that has gone
        // from the list since is still cleared.
        const bool builtin = path == app.pictures.BuiltinPicture;
        if (!builtin) markStartLoad(app, path);
        // The built-in picture takes a moment; only a picture of the person's own may take long.
        std::optional<SplashSkipHint> hint;
        if (!builtin) hint.emplace(app);
        loaded = LoadPicture(app);
        // Only a load that ended well clears the mark: a start picture that was cancelled, could
        // not be read or ran out of time is not loaded at the next start either.
        if (loaded || builtin) markStartLoad(app, QString());
    }
    if (loaded) return;
    // A start picture that cannot be read would leave the program with no picture at all.
    const QString builtin = WriteBuiltinStartPicture(app);
    if (!builtin.isEmpty()) {
        app.shell.SourceFileName = builtin;
        LoadPicture(app);
    }
}

void AddNewPicture(App& app) {
    ui::FileDialogRequest request;
    request.title = app.texts.interface(keys::NewSourcePicture);
    request.filter = io::openPictureFilter();
    request.folder = app.shell.OpenPictureFolder;
    request.fileName = app.pictures.OpenPictureFileName;
    std::optional<QString> chosen = app.dialogs.openFile(request);
    if (!chosen || chosen->isEmpty()) return;
    const QString path = *chosen;

    QStringList& list = app.pictures.RecentPictures;
    ui::MenuItem& menu = app.form1.LoadSourceMenu;
    const int listed = int(list.indexOf(path));
    if (listed >= 0 && listed < menu.count()) {
        LoadExistingPicture(app, menu.item(listed));
        return;
    }

    const QStringList previous = list;
    const QString previousBuiltin = app.pictures.BuiltinPicture;
    list.prepend(path);
    if (!app.pictures.BuiltinPicture.isEmpty()) {
        list.removeAll(app.pictures.BuiltinPicture);
        app.pictures.BuiltinPicture.clear();
    }
    while (list.size() > std::max(1, app.shell.RecentMax))
        list.removeLast();
    rebuildMenu(app, true);
    app.pictures.RecentIndex = 1;
    // The section is written only once the picture has loaded: a file that freezes or kills the
    // decoder must not become the picture of every later start.
    if (loadEntry(app, menu.item(0))) {
        // The entry's promotion wrote it already, but in a list of one.
        if (list.size() == 1) writeSection(app);
        return;
    }
    // The new file cannot be read (or its load was cancelled): it does not take a place in the list.
    list = previous;
    app.pictures.BuiltinPicture = previousBuiltin;
    rebuildMenu(app, true);
    const int current = int(list.indexOf(app.shell.SourceFileName));
    if (current >= 0) menu.item(current).setChecked(true);
}

} // namespace tv
