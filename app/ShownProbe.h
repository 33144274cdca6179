#pragma once
// Benchmark hook of the start-up benchmark (bench/StartupBench.cpp): once the watched top-level
// window has been exposed and painted for the first time, writes "peakKb <n>" (the process's peak
// resident memory so far) and "shown" to standard output and quits the event loop. With
// TIRAVOX_IDLE_AFTER_MS set it first lets the program run idle that long and then writes
// "idleKb <n>" (its resident memory then). main() installs it only when TIRAVOX_EXIT_WHEN_SHOWN
// is set; the tiny reference program of the benchmark uses the same probe, so both are timed and
// measured at the same moment.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace tv {

inline constexpr char kExitWhenShownVariable[] = "TIRAVOX_EXIT_WHEN_SHOWN";
inline constexpr char kIdleAfterMsVariable[] = "TIRAVOX_IDLE_AFTER_MS";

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
                std::fprintf(out_, "peakKb %lld\n", statusKb("VmHWM:"));
                std::fputs("shown\n", out_);
                std::fflush(out_);
                const int idleMs = qEnvironmentVariableIntValue(kIdleAfterMsVariable);
                if (idleMs <= 0) {
                    QCoreApplication::quit();
                    return true;
                }
                QTimer::singleShot(idleMs, this, [this] {
                    std::fprintf(out_, "idleKb %lld\n", statusKb("VmRSS:"));
                    std::fflush(out_);
                    QCoreApplication::quit();
                });
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A kilobyte field of /proc/self/status (VmHWM the peak, VmRSS the resident memory now); 0 when
    // unknown. (The kernel's count for an ended child would include the memory of the parent that
    // spawned it.)
    static long long statusKb(const std::string& field) {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind(field, 0) == 0) return std::atoll(line.c_str() + field.size());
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
