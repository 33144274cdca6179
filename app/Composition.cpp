#include "app/Composition.h"

#include "core/App.h"
#include "engine/render/MosaicRenderer.h"
#include "platform/qt/QtStyles.h"
#include "platform/qt/Skin.h"
#include "shell/patterns/PatternWiring.h"
#include "shell/pictures/PictureHandlers.h"
#include "shell/projects/ProjectFiles.h"
#include "shell/startup/ProgramLife.h"
#include "shell/startup/SplashAndAbout.h"
#include "shell/update/WebUpdate.h"
#include "shell/windows/ToolWindowPanels.h"
#include "video/export/VideoExportWiring.h"
#include "video/scripts/ScriptWiring.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

namespace tv {

std::unique_ptr<qt::Skin> ComposeProgram(App& app, ui::DialogHost& dialogs) {
    // Every window of the program shows its icon, the one its desktop entry names.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ProgramIcon())));
    auto skin = std::make_unique<qt::Skin>(&dialogs);
    skin->installServices(app.service);
    // Only while nothing runs: a render or an export that lets messages run holds the kept fit.
    skin->memoryAfterWork().setReleaseKept([&app] {
        const ProgramFlags& fl = app.flags;
        if (!fl.Busy && !fl.Creating && !fl.EncodingScript && !fl.Simulating && !fl.RecordingAnimation &&
            !fl.Animating && !fl.RenderingOutput) {
            ReleaseLargeKeptWork(app.engine.render);
            app.form1.Viewer.releaseUnpacked();
        }
    });
    qt::InstallStyleHandler(app.styles);
    skin->addForm(app.splash);
    skin->addForm(app.form1);
    skin->setMainForm(app.form1);
    skin->addTimer(app.form1.DateTimer);
    app.hooks.quitApplication = [skin = skin.get()] { skin->endProgram(); };
    app.hooks.freeSplash = [&app, skin = skin.get()] { skin->removeForm(app.splash); };

    WireProgramLife(app);
    ConnectPictureHandlers(app);
    WireToolWindow(app);
    WirePatternCreation(app); // also installs app.hooks.createMosaic and setBasicSize
    WireVideoExport(app);     // also installs app.hooks.initiateX264 and startCurveRecording
    WireScriptPanels(app);
    WireWebUpdate(app);
    WireProjectFiles(app);

    StartProgram(app);
    // The information window, the tool window, the about box and the help window: built when first
    // shown, each owned by the main window.
    for (ui::Form* form : {static_cast<ui::Form*>(&app.form2), static_cast<ui::Form*>(&app.form3),
                           static_cast<ui::Form*>(&app.form5), static_cast<ui::Form*>(&app.helpForm)})
        skin->addFormOnFirstShow(*form);
    return skin;
}

} // namespace tv
