#include "fuzz/FuzzHarness.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <opencv2/core/utility.hpp>

namespace tv::fuzz {

namespace {

struct Harness {
    Harness() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Every compare of the instrumented code writes the fuzzer's shared tables: parallel
        // loops fight over their cache lines and a big picture takes minutes instead of seconds.
        cv::setNumThreads(1);
        static int argc = 1;
        static char name[] = "tiravox-fuzz";
        static char* argv[] = {name, nullptr};
        application = new QGuiApplication(argc, argv);
        folder = new QTemporaryDir();
        app = new App(dialogs);
        app->random.seed(1);
        const QString root = folder->path();
        app->folders.SettingsDir = root;
        app->folders.TempDir = root + QStringLiteral("/temp");
        app->folders.LanguageDir = root + QStringLiteral("/Languages");
        app->folders.SaveDir = root + QStringLiteral("/pictures");
        for (const QString& dir : {app->folders.TempDir, app->folders.LanguageDir, app->folders.SaveDir})
            QDir().mkpath(dir);
    }
    QGuiApplication* application = nullptr;
    QTemporaryDir* folder = nullptr;
    SilentDialogs dialogs;
    App* app = nullptr;
};

Harness& harness() {
    static Harness* h = new Harness(); // lives for the whole run; the fuzzer exits without teardown
    return *h;
}

} // namespace

App& FuzzApp() {
    return *harness().app;
}

QString WriteInput(const QString& name, const std::uint8_t* data, std::size_t size) {
    const QString path = harness().folder->path() + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

} // namespace tv::fuzz
