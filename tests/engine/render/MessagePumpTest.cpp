/*
 * Drives a MessagePump with a clock set by hand and counts the pumps that reach the service, so a
 * pump that comes before its interval is over shows as an extra count.
 */
#include "engine/render/MessagePump.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(MessagePumpTest, PumpsAtOnceThenOncePerIntervalOfTheClock) {
    ui::AppService service;
    qint64 now = 1000;
    service.setClock([&] { return QDateTime::fromMSecsSinceEpoch(now); });
    int pumps = 0;
    service.setPump([&] { ++pumps; });
    MessagePump pump(service, 2, 4);
    pump();
    EXPECT_EQ(pumps, 1);
    for (int i = 0; i < 10; ++i)
        pump(); // the clock stands still
    EXPECT_EQ(pumps, 1);
    now += 4;
    pump();
    pump();
    EXPECT_EQ(pumps, 2);
    // One millisecond short of the interval.
    now += 3;
    for (int i = 0; i < 10; ++i)
        pump();
    EXPECT_EQ(pumps, 2);
}

} // namespace
} // namespace tv
