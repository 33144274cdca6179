#pragma once
#include <QString>
#include <functional>

namespace tv {

// What a picture effect reports while it works: the gauge, the message pump and the hidden log.
// Every part may be empty; the adapters that read the controls fill it in.
struct EffectProgress {
    std::function<void(int)> setMax;
    std::function<void(int)> setPosition;
    std::function<void()> pump;
    std::function<void(const QString&)> log;

    void max(int n) const {
        if (setMax) setMax(n);
    }
    void position(int n) const {
        if (setPosition) setPosition(n);
    }
    void processMessages() const {
        if (pump) pump();
    }
    void append(const QString& line) const {
        if (log) log(line);
    }
};

} // namespace tv

namespace tv {

class App;

// Progress on the main window's gauge, the message pump and the hidden log memo.
EffectProgress GaugeProgress(App& app);

} // namespace tv
