#pragma once
#include "platform/ui/AppService.h"

#include <QtGlobal>

namespace tv {

// Lets pending window messages run from a tight loop without paying for it on every step: the
// first call always pumps, later calls pump once at least intervalMs have passed on the
// application clock, which is read only every `stride` calls.
class MessagePump {
public:
    explicit MessagePump(const ui::AppService& service, int stride = 8, qint64 intervalMs = 4)
        : service_(service), stride_(stride < 1 ? 1 : stride), intervalMs_(intervalMs) {}

    void operator()() {
        if (first_) {
            first_ = false;
            pumpNow();
            return;
        }
        if (++calls_ < stride_) return;
        calls_ = 0;
        if (service_.tickMs() - lastMs_ >= intervalMs_) pumpNow();
    }
    void pumpNow() {
        service_.processMessages();
        lastMs_ = service_.tickMs();
    }

private:
    const ui::AppService& service_;
    int stride_;
    qint64 intervalMs_;
    int calls_ = 0;
    bool first_ = true;
    qint64 lastMs_ = 0;
};

} // namespace tv
