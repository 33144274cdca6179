#pragma once
// What the benchmarks that drive the program's windows need: an application object, made once
// (one that serves widgets too, whichever benchmark makes it first), and a dialog host that
// answers file dialogs with one file.
#include "bench/A4Case.h"

#include <QApplication>

namespace bench {

inline void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "tiravox_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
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
