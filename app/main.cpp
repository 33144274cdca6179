#include "core/App.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtDialogHost.h"
#include "platform/qt/QtStyles.h"
#include "platform/qt/SafeApplication.h"
#include "platform/qt/Skin.h"
#include "shell/patterns/PatternWiring.h"
#include "shell/pictures/PictureHandlers.h"
#include "shell/startup/ProgramLife.h"
#include "shell/windows/ToolWindowPanels.h"

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char** argv) {
    tv::qt::SafeApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Tiravox"));
    tv::qt::QtDialogHost dialogs;
    application.setDialogHost(&dialogs);

    tv::App app(dialogs);
    tv::qt::Skin skin(&dialogs);
    skin.installServices(app.service);
    tv::qt::InstallStyleHandler(app.styles);
    for (tv::ui::Form* form :
         {static_cast<tv::ui::Form*>(&app.splash), static_cast<tv::ui::Form*>(&app.form1),
          static_cast<tv::ui::Form*>(&app.form2), static_cast<tv::ui::Form*>(&app.form3),
          static_cast<tv::ui::Form*>(&app.form5), static_cast<tv::ui::Form*>(&app.helpForm)})
        skin.addForm(*form);
    skin.setMainForm(app.form1);
    skin.addTimer(app.form1.DateTimer);
    dialogs.setParentWindow(skin.window(app.form1));
    app.hooks.quitApplication = [] { QCoreApplication::quit(); };

    tv::WireProgramLife(app);
    tv::ConnectPictureHandlers(app);
    tv::WireToolWindow(app);
    tv::WirePatternCreation(app); // also installs app.hooks.createMosaic and setBasicSize

    tv::StartProgram(app);
    // The first activation must not wait for a window manager that may never activate the window
    // (a virtual display has none); a later activation changes nothing.
    QTimer::singleShot(0, [&app] { tv::FormActivate(app); });
    int result = application.exec();
    application.setDialogHost(nullptr);
    return result;
}
