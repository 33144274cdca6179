#pragma once
#include <QDateTime>
#include <QDesktopServices>
#include <QUrl>
#include <functional>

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

    // Milliseconds since an arbitrary start, from the same clock.
    qint64 tickMs() const { return now().toMSecsSinceEpoch(); }

    // Opens a web page or folder with the desktop's handler (never a command line); true when
    // the desktop accepted it. Tests install their own opener.
    bool openUrl(const QUrl& url) const { return opener_ ? opener_(url) : QDesktopServices::openUrl(url); }
    void setOpener(std::function<bool(const QUrl&)> opener) { opener_ = std::move(opener); }

    // Busy cursor over the whole application (the skin shows it).
    std::function<void(bool busy)> onBusyCursor;
    void setBusyCursor(bool busy) const {
        if (onBusyCursor) onBusyCursor(busy);
    }

private:
    Pump pump_;
    Clock clock_;
    std::function<bool(const QUrl&)> opener_;
};

} // namespace tv::ui
