#include "core/App.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtDialogHost.h"
#include "platform/qt/SafeApplication.h"
#include "platform/qt/Skin.h"

int main(int argc, char** argv) {
    tv::qt::SafeApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Tiravox"));
    tv::qt::QtDialogHost dialogs;
    application.setDialogHost(&dialogs);

    tv::App app(dialogs);
    tv::qt::Skin skin(&dialogs);
    skin.installServices(app.service);
    skin.addForm(app.form1);
    skin.setMainForm(app.form1);
    dialogs.setParentWindow(skin.window(app.form1));

    app.form1.show();
    int result = application.exec();
    application.setDialogHost(nullptr);
    return result;
}
