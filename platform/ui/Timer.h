/*
 * Holds a timer's settings and handler but measures no time: a driver calls fire() on each tick
 * and follows changed to pick up new settings.
 */
#pragma once
#include "platform/ui/Signal.h"

#include <QString>
#include <functional>

namespace tv::ui {

// A repeating timer. The Qt skin drives it with a QTimer; tests call fire().
class Timer {
public:
    explicit Timer(QString name, int intervalMs = 1000, bool enabled = true)
        : name_(std::move(name)), interval_(intervalMs), enabled_(enabled) {}
    const QString& name() const { return name_; }
    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    // Emits even for an equal interval, unlike setEnabled().
    void setInterval(int ms) {
        interval_ = ms;
        changed.emit();
    }
    void setEnabled(bool enabled) {
        if (enabled_ == enabled) return;
        enabled_ = enabled;
        changed.emit();
    }
    void fire() {
        // Checked on each tick, so one arriving after setEnabled(false) is dropped.
        if (enabled_ && OnTimer) OnTimer();
    }
    std::function<void()> OnTimer;
    Signal<> changed;

private:
    QString name_;
    int interval_;
    bool enabled_;
};

} // namespace tv::ui
