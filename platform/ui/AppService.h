#pragma once
#include "platform/io/MemoryInfo.h"
#include "platform/ui/Form.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

namespace tv::ui {

// The application's services that the program's routines call: letting pending window messages
// run during long work, and the clock. The Qt skin installs the real pump; tests install a hook.
class AppService {
public:
    using Pump = std::function<void()>;
    using Clock = std::function<QDateTime()>;

    // Lets pending window messages run (a click on "Cancel" arrives through this).
    void processMessages() const {
        if (pump_) pump_();
    }
    void setPump(Pump pump) { pump_ = std::move(pump); }

    QDateTime now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Memory available to new work, in bytes (0: not known): the system's figure, or the
    // installed source's (tests give a small one).
    std::uint64_t availableMemory() const { return memory_ ? memory_() : io::MemoryInfo::availableMemory(); }
    void setAvailableMemory(std::function<std::uint64_t()> source) { memory_ = std::move(source); }

    // Milliseconds since an arbitrary start: the steady clock (a fraction of a microsecond a call,
    // where the wall clock costs several), or the installed clock.
    qint64 tickMs() const {
        if (clock_) return clock_().toMSecsSinceEpoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // Opens a web page or folder with the desktop's handler (never a command line); true when
    // the desktop accepted it. Inert until the skin installs the desktop's opener, so a test can
    // never open a page or folder on the developer's desktop.
    bool openUrl(const QUrl& url) const { return opener_ ? opener_(url) : false; }
    void setOpener(std::function<bool(const QUrl&)> opener) { opener_ = std::move(opener); }

    // A cursor over the whole application (the skin shows it): on shows the shape until the
    // matching off, which takes back the latest one; periods may nest.
    std::function<void(bool on, Cursor shape)> onOverrideCursor;
    void setOverrideCursor(bool on, Cursor shape) const {
        if (onOverrideCursor) onOverrideCursor(on, shape);
    }
    void setBusyCursor(bool busy) const { setOverrideCursor(busy, Cursor::Wait); }
    // Long work that shows no busy cursor (a video export): the skin counts it with the cursor's
    // busy periods, so what the work freed goes back to the system a quiet while after it.
    std::function<void(bool on)> onLongWork;
    void setLongWork(bool on) const {
        if (onLongWork) onLongWork(on);
    }

    // Where a control's top-left corner lies on the screen. The skin answers; without it the
    // control's window position stands in.
    QPoint screenOrigin(const Control& control) const {
        if (screenOrigin_) return screenOrigin_(control);
        const Control* c = &control;
        while (c->parent())
            c = c->parent();
        if (c->kind() != ControlKind::Form) return {};
        const auto& form = static_cast<const Form&>(*c);
        return {form.left(), form.top()};
    }
    void setScreenOrigin(std::function<QPoint(const Control&)> query) { screenOrigin_ = std::move(query); }

    // The usable area of the screen that holds the point (the primary screen when none does);
    // empty until the skin installs the screen query (tests install their own).
    QRect screenArea(QPoint at) const { return screenArea_ ? screenArea_(at) : QRect(); }
    void setScreenArea(std::function<QRect(QPoint)> query) { screenArea_ = std::move(query); }

    // Whether the window system puts windows where the program asks (Wayland places them itself).
    bool windowPositionsHonoured() const {
        if (positionsHonoured_) return *positionsHonoured_;
        return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    }
    void setWindowPositionsHonoured(bool honoured) { positionsHonoured_ = honoured; }

private:
    Pump pump_;
    Clock clock_;
    std::function<std::uint64_t()> memory_;
    std::function<bool(const QUrl&)> opener_;
    std::function<QPoint(const Control&)> screenOrigin_;
    std::function<QRect(QPoint)> screenArea_;
    std::optional<bool> positionsHonoured_;
};

} // namespace tv::ui
