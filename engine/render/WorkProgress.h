#pragma once
#include "engine/render/MessagePump.h"

namespace tv {

class App;

// What long work needs of the program while it runs, instead of reading App's flags: whether it
// works quietly (no status texts, gauge or messages while key frames are encoded or simulated),
// whether the person asked it to stop, and a message pump that keeps the window alive.
class WorkProgress {
public:
    WorkProgress(const ui::AppService& service, const bool& abortRequested, bool quiet, int pumpStride = 8)
        : pump_(service, pumpStride), abort_(abortRequested), quiet_(quiet) {}

    bool quiet() const { return quiet_; }
    bool cancelled() const { return abort_; }
    // Lets pending messages run, at most about every few milliseconds (see MessagePump).
    void pump() { pump_(); }
    // Lets pending messages run now.
    void pumpNow() { pump_.pumpNow(); }

private:
    MessagePump pump_;
    const bool& abort_;
    bool quiet_;
};

// The program's: quiet while key frames are encoded or simulated, cancelled once AbortRequested is
// set (also when it is set while the work runs).
WorkProgress WorkProgressOf(App& app, int pumpStride = 8);

} // namespace tv
