#include "app/Composition.h"
#include "app/EscapeKeyFilter.h"
#include "app/ShownProbe.h"
#include "core/App.h"
#include "platform/io/PictureReadProcess.h"
#include "platform/io/PictureMemory.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtDialogHost.h"
#include "platform/qt/SafeApplication.h"
#include "platform/qt/Skin.h"
#include "shell/startup/ProgramLife.h"

#include <QTimer>

int main(int argc, char** argv) {
    if (const int read = tv::io::ReadPictureIfAsked(argc, argv); read >= 0) return read;
    tv::io::ReuseDroppedPictureMemory();
    tv::qt::SafeApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Tiravox"));
    application.setDesktopFileName(QStringLiteral("tiravox")); // the installed desktop entry
    tv::qt::QtDialogHost dialogs;
    application.setDialogHost(&dialogs);

    tv::App app(dialogs);
    // The start-up benchmark's hook: report the first showing of the main window and quit.
    std::unique_ptr<tv::ShownProbe> probe;
    if (tv::ShownProbe::requested()) {
        probe = std::make_unique<tv::ShownProbe>(app.form1.name());
        application.installEventFilter(probe.get());
    }
    tv::EscapeKeyFilter escape(app);
    application.installEventFilter(&escape);
    const std::unique_ptr<tv::qt::Skin> skin = tv::ComposeProgram(app, dialogs);
    dialogs.setParentWindow(skin->window(app.form1));
    // The first activation must not wait for a window manager that may never activate the window
    // (a virtual display has none); a later activation changes nothing.
    QTimer::singleShot(0, [&app] {
        tv::FormActivate(app);
        // Start-up is done. Once back in the event loop, where the splash's deferred deletion
        // has run, what start-up freed goes back to the system.
        QTimer::singleShot(0, [] { tv::io::ReturnFreeMemory(); });
    });
    const int result = application.exec();
    application.removeEventFilter(&escape);
    if (probe) application.removeEventFilter(probe.get());
    application.setDialogHost(nullptr);
    return result;
}
