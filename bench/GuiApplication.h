#pragma once
// What the benchmarks that drive the program's windows need: an application object, made once
// (one that serves widgets too, whichever benchmark makes it first) or, in a case run in a child
// process, owned by the case; a pause that lets the window's events run; and a dialog host that
// answers file dialogs with one file.
#include "bench/A4Case.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <memory>

namespace bench {

inline void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "tiravox_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

// The application of a case run in a fresh process (bench/ChildProcess.h), offscreen unless the
// environment names a platform.
inline std::unique_ptr<QApplication> makeApplication() {
    static int argc = 1;
    static char name[] = "tiravox_bench";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return std::make_unique<QApplication>(argc, argv);
}

// Lets the window's events run for ms milliseconds.
inline void pump(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Answers the open and save dialogs with one file and every question with its default.
class FileAnswer : public NoDialogs {
public:
    explicit FileAnswer(QString file) : file_(std::move(file)) {}
    std::optional<QString> openFile(const tv::ui::FileDialogRequest&) override { return file_; }
    std::optional<QString> saveFile(const tv::ui::FileDialogRequest&) override { return file_; }

private:
    QString file_;
};

} // namespace bench
