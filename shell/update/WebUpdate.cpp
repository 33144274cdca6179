#include "shell/update/WebUpdate.h"

#include "Version.h"
#include "core/App.h"
#include "core/TextKeys.h"
#include "platform/io/StandardFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <climits>

namespace tv {

namespace {

net::UpdateClient& client(App& app) {
    return *app.update.client;
}

// A value of the page as the window shows it: a page may hold anything, so a long value is cut to
// what fits a line of the window.
QString shownValue(const QString& value) {
    constexpr qsizetype kMaxShown = 60;
    if (value.size() <= kMaxShown) return value;
    qsizetype keep = kMaxShown - 1;
    if (value[keep - 1].isHighSurrogate()) --keep; // never half a character
    return value.left(keep) + QChar(0x2026);
}

void AfterGetInfo(App& app) {
    InfoWindow& f = app.form2;
    const net::UpdatePage& page = client(app).page();
    f.ProgBar.setProgress(0);
    f.DownBtn.setEnabled(false);
    f.W1Lbl.setCaption(shownValue(page.product));
    f.W2Lbl.setCaption(shownValue(client(app).targetFileName()));
    f.W3Lbl.setCaption(client(app).productVersion());
    f.W4Lbl.setCaption(shownValue(page.version));
}

// The window is centred on the screen of the main window (the desktop's window manager, if any,
// may still place it). A window already shown stays where it is.
void showCentred(App& app, InfoWindow& f) {
    if (f.visible()) return; // where the person has it
    const MainWindow& w = app.form1;
    const QRect area = app.service.screenArea(QPoint(w.left() + w.width() / 2, w.top() + w.height() / 2));
    if (area.isValid())
        f.setPosition(area.left() + (area.width() - f.width()) / 2,
                      area.top() + (area.height() - f.height()) / 2);
    f.show();
}

void UpdateAvailable(App& app) {
    InfoWindow& f = app.form2;
    f.StatLbl.setCaption(app.texts.interface(keys::NewVersionAvailable));
    f.DownLbl.setCaption(app.texts.interface(keys::RecommendDownload));
    f.DownBtn.setEnabled(true);
    showCentred(app, f);
}

void NoUpdateFound(App& app) {
    app.form2.StatLbl.setCaption(app.texts.interface(keys::VersionUpToDate));
    app.form2.DownLbl.setCaption(app.texts.interface(keys::NoNeedToDownload));
}

void BeforeDownload(App& app, const QString& fileName) {
    app.form2.StatLbl.setCaption(QString());
    app.form2.DownLbl.setCaption(app.texts.interface(keys::DownloadingFile) + QStringLiteral(": ") +
                                 QFileInfo(fileName).fileName());
}

void Download(App& app, qint64 total, qint64 downloaded) {
    if (total <= 0) return; // size unknown
    while (total > INT_MAX) // the gauge counts in int
        total >>= 10, downloaded >>= 10;
    app.form2.ProgBar.setMaxValue(int(total));
    app.form2.ProgBar.setProgress(int(std::min(downloaded, total)));
}

void AfterDownload(App& app, const QString&) {
    InfoWindow& f = app.form2;
    f.StatLbl.setCaption(QString());
    f.DownLbl.setCaption(app.texts.interface(keys::DownloadCompleted));
    f.ProgBar.setProgress(0);
    // "Install" saves into the downloads folder and shows it; the person starts the file.
    if (app.update.InstallAfterDownload &&
        !app.service.openUrl(QUrl::fromLocalFile(app.update.DownloadFolder)))
        app.form1.Dump.append(QStringLiteral("Folder not opened: ") + app.update.DownloadFolder);
}

void UpdateFailed(App& app, const QString& message) {
    InfoWindow& f = app.form2;
    app.form1.Dump.append(QStringLiteral("Update: ") + message);
    // The silent check stays silent; a window already up says what went wrong.
    f.StatLbl.setCaption(message);
    f.DownLbl.setCaption(QString());
    f.ProgBar.setProgress(0);
}

// Asks before a file of the download's name is replaced, with No as the answer to Return; true
// to go on.
bool MayReplace(App& app, const QString& path) {
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return true;
    return app.dialogs.confirmDefaultNo(
        QStringLiteral("The file \"%1\" already exists. Do you want to replace it?").arg(path));
}

void StartDownload(App& app) {
    net::UpdateClient& c = client(app);
    const QString name = c.targetFileName();
    if (name.isEmpty()) {
        UpdateFailed(app, QStringLiteral("The update page names no file to download."));
        return;
    }
    const QString home = io::StandardFolders::home();
    const QString downloads = app.folders.DownloadDir.isEmpty() ? home : app.folders.DownloadDir;
    // "Install" goes straight into a downloads folder of its own; where there is none, the home
    // folder is only proposed and the person chooses the place, as for a plain save.
    const bool ownFolder = QFileInfo(downloads).canonicalFilePath() != QFileInfo(home).canonicalFilePath();
    QString folder;
    if (app.update.InstallAfterDownload && ownFolder) {
        folder = downloads;
    } else {
        const QString ext = QFileInfo(name).suffix();
        ui::FileDialogRequest request;
        request.filter =
            ext.isEmpty() ? QStringLiteral("All files (*)") : QStringLiteral("Update files (*.%1)").arg(ext);
        request.fileName = name;
        request.folder = downloads;
        const auto chosen = app.dialogs.saveFile(request);
        if (!chosen) return;
        folder = QFileInfo(*chosen).absolutePath();
    }
    if (!MayReplace(app, QDir(folder).filePath(name))) return;
    app.update.DownloadFolder = folder;
    c.downloadTheUpdate(folder);
}

} // namespace

void ShowWebUpdate(App& app, bool fromMenu) {
    if (!app.update.client || client(app).busy()) return;
    InfoWindow& f = app.form2;
    f.setCaption(app.texts.interface(keys::CheckingTheWeb));
    f.UpdatePanel.setVisible(true);
    for (ui::Label* label : {&f.W1Lbl, &f.W2Lbl, &f.W3Lbl, &f.W4Lbl, &f.StatLbl, &f.DownLbl})
        label->setCaption(QString());
    f.DownBtn.setEnabled(false); // until a newer version is found
    f.ProgBar.setProgress(0);
    const QString address = app.update.UpdatePageAddress.trimmed();
    if (address.isEmpty()) {
        if (!fromMenu) return;
        f.StatLbl.setCaption(QStringLiteral("No update page is set."));
        f.DownLbl.setCaption(QStringLiteral("Set UpdatePage in the [Settings] section of %1.")
                                 .arg(app.folders.settingsFile()));
        showCentred(app, f);
        return;
    }
    if (fromMenu) showCentred(app, f);
    client(app).setProductInfoAddress(address);
    client(app).checkForAnUpdate();
}

void DownloadUpdate(App& app) {
    if (!app.update.client || client(app).busy()) return;
    app.update.InstallAfterDownload = false;
    const auto answer = app.dialogs.message(ui::MessageKind::Confirmation,
                                            app.texts.variable(keys::InstallTheUpdate) + QLatin1Char('\r') +
                                                app.texts.variable(keys::SaveWorkFirst),
                                            ui::MessageButtons::YesNoCancel);
    if (answer == ui::DialogResult::Cancel) return;
    app.update.InstallAfterDownload = answer == ui::DialogResult::Yes;
    StartDownload(app);
}

void CancelWebUpdate(App& app) {
    if (app.update.client) client(app).cancel();
}

void WireWebUpdate(App& app) {
    if (!app.update.client) app.update.client = std::make_unique<net::UpdateClient>();
    net::UpdateClient& c = client(app);
    c.setProductVersion(QString::fromLatin1(kVersion));
    c.OnAfterGetInfo = [&app] { AfterGetInfo(app); };
    c.OnUpdateAvailable = [&app] { UpdateAvailable(app); };
    c.OnNoUpdateFound = [&app] { NoUpdateFound(app); };
    c.OnBeforeDownload = [&app](const QString& name) { BeforeDownload(app, name); };
    c.OnDownload = [&app](qint64 total, qint64 done) { Download(app, total, done); };
    c.OnAfterDownload = [&app](const QString& name) { AfterDownload(app, name); };
    c.OnError = [&app](const QString& message) { UpdateFailed(app, message); };

    app.hooks.showWebUpdate = [&app](bool silent) { ShowWebUpdate(app, !silent); };
    app.form1.Checkforupdate1.OnClick = [&app](ui::MenuItem&) { ShowWebUpdate(app, true); };
    InfoWindow& f = app.form2;
    f.DownBtn.OnClick = [&app](ui::Control&) { DownloadUpdate(app); };
    f.CancelBtn.OnClick = [&app](ui::Control&) { app.form2.hide(); };
    f.OnCloseQuery = [&app](ui::Control&, bool& canClose) {
        canClose = false;
        app.form2.hide();
    };
}

} // namespace tv
