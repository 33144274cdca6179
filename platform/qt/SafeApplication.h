#pragma once
#include "platform/ui/DialogHost.h"

#include <QApplication>
#include <exception>

namespace tv::qt {

// The application object: an exception that a handler lets escape stops at the event that ran
// it and is shown as an error box (through the dialog host once one is set), instead of
// unwinding through Qt's event loop.
class SafeApplication : public QApplication {
    Q_OBJECT
public:
    SafeApplication(int& argc, char** argv);
    void setDialogHost(ui::DialogHost* dialogs) { dialogs_ = dialogs; }

    bool notify(QObject* receiver, QEvent* event) override;

    // The text to show for an exception.
    static QString describe(std::exception_ptr error);
    // Shows the error box; an error while one is showing is only logged.
    void report(const QString& text) noexcept;

private:
    ui::DialogHost* dialogs_ = nullptr;
    bool reporting_ = false;
};

} // namespace tv::qt
