#pragma once
// Benchmark hook of the start-up benchmark (bench/StartupBench.cpp): once the watched top-level
// window has been exposed and painted for the first time, writes "peakKb <n>" (the process's peak
// resident memory so far) and "shown" to standard output and quits the event loop. main()
// installs it only when TIRAVOX_EXIT_WHEN_SHOWN is set; the tiny reference program of the
// benchmark uses the same probe, so both are timed and measured at the same moment.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace tv {

inline constexpr char kExitWhenShownVariable[] = "TIRAVOX_EXIT_WHEN_SHOWN";

class ShownProbe : public QObject {
public:
    // windowName: the objectName of the top-level widget to wait for; out: where "shown" goes.
    explicit ShownProbe(QString windowName, std::FILE* out = stdout)
        : windowName_(std::move(windowName)), out_(out) {}

    // True when the environment asks for the probe.
    static bool requested() { return qEnvironmentVariableIsSet(kExitWhenShownVariable); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Expose && watched->isWindowType()) {
            auto* window = static_cast<QWindow*>(watched);
            if (window->isExposed() && isWatched(window)) {
                done_ = true;
                // The window paints its first frame while it handles the expose: deliver it
                // first, then report.
                watched->event(event);
                std::fprintf(out_, "peakKb %lld\n", peakKb());
                std::fputs("shown\n", out_);
                std::fflush(out_);
                QCoreApplication::quit();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // VmHWM of /proc/self/status; 0 when unknown. (The kernel's count for an ended child would
    // include the memory of the parent that spawned it.)
    static long long peakKb() {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6);
        return 0;
    }
    bool isWatched(const QWindow* window) const {
        for (const QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window) return top->objectName() == windowName_;
        return false;
    }
    QString windowName_;
    std::FILE* out_;
    bool done_ = false;
};

} // namespace tv
