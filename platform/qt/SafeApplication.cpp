/*
 * Turns whatever escapes an event's delivery into text, then shows it in a box or, failing that,
 * logs it.
 */
#include "platform/qt/SafeApplication.h"

#include <QMessageBox>
#include <QtDebug>

namespace tv::qt {

SafeApplication::SafeApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool SafeApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        report(describe(std::current_exception()));
    }
    return false;
}

QString SafeApplication::describe(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    // A null pointer and a thrown value outside std::exception, such as an int, both end here.
    return QStringLiteral("An unknown error occurred.");
}

void SafeApplication::report(const QString& text) noexcept {
    // An open box runs its own event loop, so another handler can throw through notify before the
    // first call returns.
    if (reporting_) {
        qWarning().noquote() << "Error while showing an error:" << text;
        return;
    }
    reporting_ = true;
    try {
        if (dialogs_)
            dialogs_->error(text);
        else
            QMessageBox::critical(activeWindow(), QStringLiteral("Error"), text);
    } catch (...) {
        qWarning().noquote() << "Error:" << text;
    }
    // Also reached when showing the box threw, so later errors still get one.
    reporting_ = false;
}

} // namespace tv::qt
