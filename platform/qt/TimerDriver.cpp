#include "platform/qt/TimerDriver.h"

namespace tv::qt {

TimerDriver::TimerDriver(ui::Timer& timer) : timer_(timer) {
    qtTimer_.setObjectName(timer.name());
    QObject::connect(&qtTimer_, &QTimer::timeout, [this] { timer_.fire(); });
    connection_ = timer_.changed.connect([this] { sync(); });
    sync();
}

TimerDriver::~TimerDriver() {
    timer_.changed.disconnect(connection_);
}

void TimerDriver::sync() {
    bool run = timer_.enabled() && timer_.interval() > 0;
    if (!run) {
        qtTimer_.stop();
        return;
    }
    // A new interval restarts the count, as it did on the original platform.
    if (!qtTimer_.isActive() || qtTimer_.interval() != timer_.interval()) qtTimer_.start(timer_.interval());
}

} // namespace tv::qt
