#pragma once
#include "platform/ui/Controls.h"

namespace tv {

// The main window (`Form1`): its controls are the parameter store.
struct MainWindow : ui::Form {
    MainWindow() : ui::Form(QStringLiteral("Form1"), QStringLiteral("Tiravox 4.1")) {}
};

} // namespace tv
