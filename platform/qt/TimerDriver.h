#pragma once
#include "platform/ui/Timer.h"

#include <QTimer>

namespace tv::qt {

// Drives a timer model with a QTimer: it runs while the model is enabled with an interval above
// zero, and every timeout fires the model. The model must outlive the driver.
class TimerDriver {
public:
    explicit TimerDriver(ui::Timer& timer);
    ~TimerDriver();
    TimerDriver(const TimerDriver&) = delete;
    TimerDriver& operator=(const TimerDriver&) = delete;

    const QTimer& qtTimer() const { return qtTimer_; }

private:
    void sync();
    ui::Timer& timer_;
    QTimer qtTimer_;
    int connection_ = 0;
};

} // namespace tv::qt
