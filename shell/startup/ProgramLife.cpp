#include "shell/startup/ProgramLife.h"
#include "core/TextKeys.h"

#include "core/App.h"
#include "core/Format.h"
#include "core/Numbers.h"
#include "core/Tables.h"
#include "core/panels/HarmPanel.h"
#include "engine/mesh/MeshControls.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/TextureLayer.h"
#include "engine/pictures/ZoomToFit.h"
#include "generators/bricks/BricksPanel.h"
#include "generators/goo/GooPanel.h"
#include "generators/pendulum/PendulumPanel.h"
#include "generators/pendulum/PendulumSections.h"
#include "platform/io/FileHelpers.h"
#include "platform/io/IniFile.h"
#include "platform/io/PictureFiles.h"
#include "shell/boards/GeometryHandlers.h"
#include "shell/languages/LanguageIO.h"
#include "shell/patterns/KindSelection.h"
#include "shell/patterns/PaperSize.h"
#include "shell/pictures/RecentPictures.h"
#include "shell/pictures/SourcePicture.h"
#include "shell/startup/Settings.h"
#include "shell/startup/SplashAndAbout.h"
#include "shell/startup/VisualStyle.h"
#include "shell/update/WebUpdate.h"
#include "shell/windows/MemoryStatusText.h"
#include "video/export/AnimationRecording.h"
#include "video/export/ExportWork.h"

#include <QDir>
#include <QLocale>

namespace tv {

namespace {

void processMessages(App& app) {
    app.service.processMessages();
}

// The video size list: "Same as source", then the ten 4:3 and the ten 16:9 sizes.
void FillVideoSizeBox(App& app) {
    QStringList items{app.texts.interface(keys::SameAsSource)};
    for (int row = 0; row < 20; ++row) {
        const auto& size = VideoSizes[std::size_t(row)];
        items << Format(row < 10 ? QStringLiteral("%d x %d (4:3)") : QStringLiteral("%d x %d (16:9)"),
                        {size.width, size.height});
    }
    app.form1.VideoSizeBox.setItems(items);
    app.form1.VideoSizeBox.setItemIndex(16);
    // A refused "Same as source" goes back to the size that was shown.
    app.video.VideoSizeIndex = app.form1.VideoSizeBox.itemIndex();
}

// Start-up steps that live between the folder and settings steps.
void InitializeSettings(App& app) {
    InitializeFolders(app);
    ReadSettings(app);
    LoadRecentPictures(app);
    BuildLanguageMenu(app);
    FillGallery(app.form1.MultiMask, app.folders.MaskDir, false);
    FillGallery(app.form1.FreeMask, app.folders.PatternDir, true);
    // The geometry rows of the last run (all inactive), read by the geometry file reader.
    LoadGeometryFile(app, app.folders.settingsFile(), GeometrySource::Settings);
    FillVideoSizeBox(app);
    ReadPendulumSections(app, *ReadSettingsFile(app), PendulumFile::Settings);
    app.shell.FontDialogFont = QFont(QStringLiteral("Segoe UI"), 12);
    MainWindow& w = app.form1;
    FillGallery(w.MultiText, app.folders.TextureDir, true);
    w.GlassImg.setChessboard(true);
    w.MaskImg.setChessboard(true);
    panels::HarmPanelControls& h = w.harm();
    for (ui::Control* hidden : {static_cast<ui::Control*>(&h.ProPanel), static_cast<ui::Control*>(&h.UDFreq1),
                                static_cast<ui::Control*>(&h.UDFreq2), static_cast<ui::Control*>(&h.UDFreq3),
                                static_cast<ui::Control*>(&h.UDFreq4), static_cast<ui::Control*>(&h.UDPap),
                                static_cast<ui::Control*>(&h.UDOff)})
        hidden->setVisible(false);
    w.Viewer.layers().resize(1);
}

} // namespace

void FillGallery(ui::ListBox& gallery, const QString& folder, bool selectFirst) {
    QStringList names;
    // The readable extensions come from asking every image plugin, which loads them all: an
    // empty or missing folder (as on a first start) does without.
    if (!QDir(folder).isEmpty())
        for (const QFileInfo& file : io::FileHelpers::filesWithExtensions(folder, io::readablePictureExtensions()))
            names << file.fileName();
    gallery.setItems(names);
    if (selectFirst && !names.isEmpty()) gallery.setItemIndex(0);
}

void FormCreate(App& app) {
    MainWindow& w = app.form1;
    ProgramFlags& f = app.flags;
    app.boards.strokes.clearAll();
    f.FormCreated = f.FormActivated = f.TextSource = f.EncodingScript = false;
    f.PictureLoaded = f.MaskLoaded = f.Creating = f.AbortRequested = false;
    app.shell.PatternKind = 0;
    app.shell.CentreShiftX = app.shell.CentreShiftY = 0;
    app.video.VideoSizeIndex = 16;
    app.shell.GeometryBusy = 0;
    app.shell.RecentMax = 8;

    w.TabGoo.setTabVisible(false);
    w.TabDraw.setTabVisible(false);
    w.TabHidden.setTabVisible(false);
    w.harm().PageControl1.setVisible(false);
    for (ui::PageControl* pages : {&w.PageControl0, &w.harm().PageControl1, &w.harm().PageControl2,
                                   &w.harm().PageControl3, &w.harm().PageControl4, &w.PageControl6})
        pages->setActivePageIndex(0);
    app.engine.DpiScale = 1.0;

    InitializeSettings(app);
    SplashStep(app, 1);
    if (!app.shell.GlassFxFileName.isEmpty()) {
        QString error;
        if (LoadImageToBitmap32(app, app.shell.GlassFxFileName, app.bitmaps.GlassBmp, &error))
            Bitmap32ToView(app.bitmaps.GlassBmp, w.GlassImg);
        else
            w.Dump.append(QStringLiteral("Glass picture (") + error + QLatin1Char(')'));
    }
    app.shell.StartTime = app.service.now();
    SetBasicSize(app, nullptr);
    SplashStep(app, 2);
    w.StyleCombo.setItems(app.styles.names());
    SplashStep(app, 3);
    ApplyStyleColours(app);
    InitHarmonograph(app);
    InitBricks(app);
    if (w.CBAutoLoad.checked()) {
        w.ImgInfoLbl.setVisible(false);
        LoadStartPicture(app);
    }
    CreateMesh(app); // set-up only: the window is not active yet
    w.Dump.setVisible(false);
    f.FormCreated = true;
}

void StartProgram(App& app) {
    // The splash's texts come from the settings file and the language folder.
    LocateFolders(app);
    CreateSplash(app);
    app.splash.show();
    processMessages(app);
    FormCreate(app);
    app.form1.show();
    ApplyStartupStyle(app);
    // The style step comes after main-window creation, so the views take its colours now.
    ApplyStyleColours(app);
}

void SizeStatusPanels(App& app) {
    MainWindow& w = app.form1;
    ui::StatusBar& bar = w.StatusBar;
    const int left = bar.panel(0).width + bar.panel(1).width + bar.panel(2).width + 2;
    const int height = std::max(1, bar.height() - 2);
    const int dateWidth = Round(bar.panelText(5).length() * 6.5 * app.engine.DpiScale);
    if (dateWidth > 0) bar.setPanelWidth(5, dateWidth);
    const int progressWidth = std::max(0, bar.width() - left - bar.panel(4).width - bar.panel(5).width);
    bar.setPanelWidth(3, progressWidth);
    w.GaugeBar.setBounds(left, 2, std::max(0, progressWidth - 2), height);
    app.shell.StatusPanelsSized = true;
}

void FormActivate(App& app) {
    // The window system's own activation can arrive while the first one lets pending messages
    // run; it must not run the set-up a second time inside the first.
    if (app.flags.FormActivated || app.shell.Activating) return;
    app.shell.Activating = true;
    struct ActivatingGuard {
        App& app;
        ~ActivatingGuard() { app.shell.Activating = false; }
    } guard{app};
    app.splash.hide();
    if (app.hooks.freeSplash) app.hooks.freeSplash();
    MainWindow& w = app.form1;
    w.StyleCombo.setItemIndex(w.StyleCombo.items().indexOf(app.styles.activeName()));
    processMessages(app);
    // The window has been shown by now; the start picture's preview was left for this moment.
    if (app.pictures.PreviewPending) ShowSourcePreview(app);
    LocalizeInfoDialog(app);
    ApplyTextureLayer(app);
    InitGoo(app);
    SelectType(app, nullptr);
    SizeStatusPanels(app);
    w.StatusBar.setPanelText(3, QString());
    w.StatusBar.setPanelText(1, QStringLiteral(" ") + app.texts.variable(keys::Ready));
    app.flags.FormActivated = true;
}

void GetDateAndTime(App& app) {
    MainWindow& w = app.form1;
    const QDateTime now = app.service.now();
    w.StatusBar.setPanelText(5, QLocale().toString(now, QStringLiteral("  d MMMM yyyy   hh:mm")));
    w.StatusBar.setPanelText(0, QStringLiteral(" ") + MemoryStatusText());
    if (!app.shell.StartupCheckDone && app.shell.StartTime.isValid()) {
        const qint64 seconds = app.shell.StartTime.msecsTo(now) / 1000;
        if (seconds > 3 && seconds <= 8) {
            app.shell.StartupCheckDone = true;
            if (w.CBAutoUpdate.checked() && app.hooks.showWebUpdate) app.hooks.showWebUpdate(true);
        }
    }
    processMessages(app);
}

void FormResize(App& app) {
    MainWindow& w = app.form1;
    const int cw = w.clientWidth(), ch = w.clientHeight();
    if (cw < kMinClientWidth || ch < kMinClientHeight) {
        int width = w.width() + std::max(0, kMinClientWidth - cw);
        int height = w.height() + std::max(0, kMinClientHeight - ch);
        // Never larger than the free area of the window's screen, even for the minimum.
        const QRect area = app.service.screenArea(QPoint(w.left() + w.width() / 2, w.top() + w.height() / 2));
        if (area.isValid()) width = std::min(width, area.width()), height = std::min(height, area.height());
        if (width != w.width() || height != w.height()) {
            w.reportClientSize(cw + width - w.width(), ch + height - w.height());
            w.setBounds(w.left(), w.top(), width, height);
        }
    }
    if (app.shell.StatusPanelsSized) SizeStatusPanels(app);
    ZoomToFit(app);
}

void EndLongWork(App& app) {
    ProgramFlags& f = app.flags;
    f.AbortRequested = true;
    f.Simulating = false;
    f.Animating = false;
}

bool FormCloseQuery(App& app) {
    // A picture being read stops at once; the close goes on.
    if (app.pictures.Loading) app.pictures.CancelLoad = true;
    // A recording of the animation is ended and its file finished; a script video must be stopped.
    if (app.flags.RecordingAnimation) EndRecordingForClose(app, ProgramExportWork(app));
    if (app.flags.EncodingScript) {
        app.dialogs.warning(app.texts.variable(keys::StillCreatingVideo) + QLatin1Char('\r') +
                            app.texts.variable(keys::StopBeforeClosing));
        return false;
    }
    EndLongWork(app);
    if (app.flags.Creating) {
        // Let the run unwind first; it closes the window when it ends.
        app.flags.AbortRequested = true;
        app.shell.CloseRequested = true;
        return false;
    }
    QString error;
    if (!SaveSettings(app, &error)) {
        // The changes of this run would be lost without a word otherwise.
        app.dialogs.error(
            QStringLiteral("Your settings of this session could not be saved (%1). The settings file "
                           "%2 was left as it was.")
                .arg(error, app.folders.settingsFile()));
    }
    CancelWebUpdate(app);
    StopGooUndoWrites(app); // none may land in the temp folder after it is emptied
    io::FileHelpers::deleteFolderFiles(app.folders.TempDir);
    return true;
}

void ExitApplication(App& app) {
    if (!FormCloseQuery(app)) return;
    if (app.hooks.quitApplication) app.hooks.quitApplication();
}

} // namespace tv

namespace tv {

void WireProgramLife(App& app) {
    MainWindow& w = app.form1;
    w.OnActivate = [&app](ui::Control&) { FormActivate(app); };
    // The window system holds the minimum itself; FormResize catches what gets past it.
    w.setMinClientSize(kMinClientWidth, kMinClientHeight);
    w.OnResize = [&app](ui::Control&) { FormResize(app); };
    w.OnCloseQuery = [&app](ui::Control&, bool& canClose) { canClose = FormCloseQuery(app); };
    w.DateTimer.OnTimer = [&app] { GetDateAndTime(app); };
    w.ExitMenu.OnClick = [&app](ui::MenuItem&) { ExitApplication(app); };
    w.About2.OnClick = [&app](ui::MenuItem&) { ShowAbout(app); };
    w.Help2.OnClick = [&app](ui::MenuItem&) { ShowHelp(app); };
    for (ui::MenuItem* item : {&w.Showsavefolder1, &w.Showpatternfolder1, &w.Showmaskfolder1,
                               &w.Showprojectfolder1, &w.Showpicturefolder1, &w.Showscriptfolder1})
        item->OnClick = [&app](ui::MenuItem& sender) { ShowFolders(app, sender); };
    w.StyleCombo.OnChange = [&app](ui::Control&) { SetStyle(app); };
    app.form5.GPImage1.OnMouseUp = [&app](ui::Control&, const ui::MouseEvent&) { app.form5.hide(); };
    app.form5.Label2.OnMouseUp = [&app](ui::Control&, const ui::MouseEvent&) { ORVHyperLink(app); };
}

} // namespace tv
