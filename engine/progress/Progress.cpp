/*
 * Limits how often gauge changes and message pumps reach their sinks.
 */
#include "engine/progress/Progress.h"

namespace tv {

void Progress::setGauge(int position) {
    if (!gaugePosition) return;
    if (gaugeSet_ && clockMs && position != 0 && position != max_ &&
        clockMs() - lastGaugeMs_ < kGaugeIntervalMs)
        return;
    forwardGauge(position);
}

void Progress::pump() {
    if (firstPump_) {
        firstPump_ = false;
        pumpNow();
        return;
    }
    // With a stride of 8 the clock is read on every eighth call; without a clock, that call pumps
    // at once.
    if (++calls_ < stride_) return;
    calls_ = 0;
    if (!clockMs || clockMs() - lastPumpMs_ >= kPumpIntervalMs) pumpNow();
}

void Progress::pumpNow() {
    if (processMessages) processMessages();
    if (clockMs) lastPumpMs_ = clockMs();
}

} // namespace tv
