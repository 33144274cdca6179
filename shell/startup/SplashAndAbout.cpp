/*
 * Fills the splash and the about box, and opens the help pages and the program's folders on the
 * desktop. CreateSplash stores the three step texts in app.shell.SplashTexts and SplashStep shows
 * them from there, so CreateSplash has to run first. It in turn needs the folders located, because
 * the settings file and the language file are found through app.folders. The home and help pages
 * are local files under DataDir, and both are opened through OpenOrTell.
 */
#include "shell/startup/SplashAndAbout.h"
#include "core/TextKeys.h"

#include "Version.h"
#include "core/App.h"
#include "core/DesktopOpen.h"
#include "platform/io/FileHelpers.h"
#include "platform/io/IniFile.h"
#include "platform/io/PictureFiles.h"
#include "platform/io/StandardFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QUrl>

namespace tv {

namespace {

const char* const kDefaultSplashTexts[3] = {"Initializing application", "Applying visual style",
                                            "Processing image data"};

// A language name from the settings file names a file of the language folder, nothing else.
QString languageFile(const App& app, const QString& name) {
    // A name that baseNameOnly would change, such as one with a folder part, counts as no language
    // at all. The caller takes the empty result as "keep the default texts", just as it does for a
    // language whose file is missing.
    if (name.isEmpty() || io::FileHelpers::baseNameOnly(name) != name) return {};
    const QString path = app.folders.LanguageDir + QLatin1Char('/') + name + QStringLiteral(".lan");
    return QFileInfo(path).isFile() ? path : QString();
}

QUrl homePageUrl(const App& app) {
    return QUrl::fromLocalFile(HomePageAddress(app));
}

// The program's icon on white, side x side pixels.
QImage programPicture(int side) {
    QImage picture(side, side, QImage::Format_RGB32);
    // A new QImage holds undefined pixels and RGB32 has no transparency, so without this fill the
    // see-through parts of the icon would show garbage.
    picture.fill(Qt::white);
    const QImage icon = ProgramIcon();
    QPainter p(&picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(picture.rect(), icon);
    return picture;
}

// The form's top-left corner that centres it on the rectangle.
void centreOn(App& app, ui::Form& form, const QRect& on) {
    // With no rectangle to centre on, or where the platform ignores window positions, the form
    // stays where it is.
    if (on.isEmpty() || !app.service.windowPositionsHonoured()) return;
    // A form 480 wide on a rectangle at x 100 and 1000 wide goes to 100 + 520 / 2 = 360. A form
    // larger than the rectangle gets a negative offset and overhangs it on both sides.
    form.setPosition(on.x() + (on.width() - form.width()) / 2, on.y() + (on.height() - form.height()) / 2);
}

} // namespace

QImage ProgramIcon() {
    const QIcon set = QGuiApplication::windowIcon();
    // An icon that is not set yet lists no sizes, and the picture is then read from the program's
    // own resources.
    if (!set.availableSizes().isEmpty()) return set.pixmap(set.availableSizes().constFirst()).toImage();
    return io::readOwnPicture(QStringLiteral(":/desktop/tiravox.png"), "png");
}

QString GetVersion() {
    return QStringLiteral("v") + QString::fromLatin1(kVersion);
}

void CreateSplash(App& app) {
    auto& texts = app.shell.SplashTexts;
    // The defaults go in first, so a missing settings file, language file or single key still
    // leaves a text for each step.
    for (int i = 0; i < 3; ++i)
        texts[i] = QString::fromLatin1(kDefaultSplashTexts[i]);
    const QString settings = app.folders.settingsFile();
    if (QFileInfo::exists(settings)) {
        io::IniFile ini(settings);
        const QString file =
            languageFile(app, ini.readString(QStringLiteral("Settings"), QStringLiteral("Language"),
                                             QStringLiteral("English")));
        if (!file.isEmpty()) {
            io::IniFile language(file);
            // Reads keys 291, 292 and 293. The text already in the slot is passed as the default,
            // so a missing key changes nothing.
            for (int i = 0; i < 3; ++i)
                texts[i] =
                    language.readString(QStringLiteral("Interface"), QString::number(291 + i), texts[i]);
        }
    }
    app.splash.Image1.setPicture(programPicture(160));
    app.splash.Label1.setCaption(texts[0] + QStringLiteral(" ..."));
    app.splash.Label3.setCaption(GetVersion());
    centreOn(app, app.splash, app.service.screenArea(QPoint()));
    // The message loop does not run yet during start-up, so pending events are handled here to let
    // the splash paint.
    app.service.processMessages();
}

void SplashStep(App& app, int step) {
    // Steps count from 1 and the array from 0: step 2 shows SplashTexts[1]. The check keeps the
    // index inside the three texts.
    if (step < 1 || step > 3) return;
    app.splash.Label1.setCaption(app.shell.SplashTexts[step - 1] + QStringLiteral(" ..."));
    app.service.processMessages();
}

void ShowAbout(App& app) {
    AboutBox& box = app.form5;
    // Made at the first showing and kept for the later ones.
    if (box.GPImage1.isEmpty()) box.GPImage1.setPicture(programPicture(AboutBox::kPictureSide));
    // The page's name, readable; the label's hint and its click give the whole address.
    const QUrl home = homePageUrl(app);
    box.Label2.setCaption(home.fileName());
    box.Label2.setHint(home.toDisplayString(QUrl::PreferLocalFile));
    box.Label3.setCaption(app.texts.variable(keys::VersionText) + QStringLiteral(": ") +
                          QString::fromLatin1(kVersion) + QStringLiteral(" (x64)"));
    // Comes before the centring below, which reads the form's width and height.
    box.setSize(480, 160);
    // Shown once; asked again, the box comes back to the front (it may be behind another window).
    if (box.visible()) {
        box.bringToFront();
        return;
    }
    const MainWindow& main = app.form1;
    centreOn(app, box, QRect(main.left(), main.top(), main.width(), main.height()));
    box.show();
}

QString HelpPageAddress(const App& app) {
    return app.folders.DataDir + QStringLiteral("Help/index.html");
}
QString HomePageAddress(const App& app) {
    return app.folders.DataDir + QStringLiteral("Help/about.html");
}

void ORVHyperLink(App& app) {
    OpenOrTell(app, homePageUrl(app));
}

void ShowHelp(App& app) {
    OpenOrTell(app, QUrl::fromLocalFile(HelpPageAddress(app)));
}

// One handler serves several menu items and tells them apart by name, so renaming an item means
// changing its string here too. An unknown name leaves the folder empty and nothing opens.
void ShowFolders(App& app, const ui::MenuItem& sender) {
    const Folders& f = app.folders;
    const QString& name = sender.name();
    QString folder;
    if (name == QLatin1String("Showsavefolder1"))
        folder = f.SaveDir;
    else if (name == QLatin1String("Showpatternfolder1"))
        folder = f.PatternDir;
    else if (name == QLatin1String("Showmaskfolder1"))
        folder = f.MaskDir;
    else if (name == QLatin1String("Showprojectfolder1"))
        folder = f.ProjectDir;
    else if (name == QLatin1String("Showpicturefolder1"))
        folder = f.PictureDir;
    else if (name == QLatin1String("Showscriptfolder1"))
        folder = f.ScriptDir;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    OpenOrTell(app, QUrl::fromLocalFile(folder));
}

} // namespace tv
