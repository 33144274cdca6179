#include "engine/progress/ProgramProgress.h"
#include "core/App.h"
#include "tests/support/TestApp.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <vector>

namespace tv {
namespace {

struct Watched {
    qint64 now = 1000;
    int pumps = 0;
    std::vector<int> positions;
    Progress progress;
    Watched() {
        progress.clockMs = [this] { return now; };
        progress.processMessages = [this] { ++pumps; };
        progress.gaugePosition = [this](int p) { positions.push_back(p); };
    }
};

TEST(Progress, PumpsAtOnceThenOncePerIntervalOfTheClock) {
    Watched w;
    w.progress.beginWork(2);
    w.progress.pump();
    EXPECT_EQ(w.pumps, 1);
    for (int i = 0; i < 10; ++i)
        w.progress.pump(); // the clock stands still
    EXPECT_EQ(w.pumps, 1);
    w.now += Progress::kPumpIntervalMs;
    w.progress.pump();
    w.progress.pump();
    EXPECT_EQ(w.pumps, 2);
    w.now += Progress::kPumpIntervalMs - 1;
    for (int i = 0; i < 10; ++i)
        w.progress.pump();
    EXPECT_EQ(w.pumps, 2);
    // A new stretch of work pumps on its first step again.
    w.progress.beginWork(2);
    w.progress.pump();
    EXPECT_EQ(w.pumps, 3);
}

// A loop that sets the gauge on every step: what reaches the gauge, with the clock advancing
// `stepMs` a step.
TEST(Progress, GaugeMovesAtMostOncePerIntervalButAlwaysShowsItsEnds) {
    struct Case {
        qint64 stepMs;
        int steps;
        std::vector<int> shown;
    };
    const Case cases[] = {
        // The clock stands still: the first move, then only the end.
        {0, 100, {1, 100}},
        // 10 ms a step: one move in three.
        {10, 10, {1, 4, 7, 10}},
        // Slower than the interval: every move.
        {Progress::kGaugeIntervalMs, 4, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        Watched w;
        w.progress.showGauge(c.steps);
        for (int i = 1; i <= c.steps; ++i) {
            w.progress.setGauge(i);
            w.now += c.stepMs;
        }
        EXPECT_EQ(w.positions, c.shown) << c.stepMs;
    }
}

TEST(Progress, GaugeGoesBackToZeroAndHidesAtOnce) {
    Watched w;
    bool shown = false;
    w.progress.gaugeShown = [&](bool s) { shown = s; };
    w.progress.showGauge(50);
    EXPECT_TRUE(shown);
    w.progress.setGauge(10);
    w.progress.setGauge(20);
    w.progress.setGauge(0);
    w.progress.setGauge(30);
    w.progress.hideGauge();
    EXPECT_EQ(w.positions, (std::vector<int>{10, 0, 0}));
    EXPECT_FALSE(shown);
    // A new maximum starts afresh: its first move shows at once.
    w.progress.setGaugeMax(80);
    w.progress.setGauge(5);
    EXPECT_EQ(w.positions.back(), 5);
}

TEST(Progress, WithoutAClockEveryMoveShows) {
    std::vector<int> positions;
    Progress p;
    p.gaugePosition = [&](int n) { positions.push_back(n); };
    p.setGaugeMax(3);
    for (int i = 1; i <= 3; ++i)
        p.setGauge(i);
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));
}

TEST(Progress, EmptyProgressIsNeitherQuietNorCancelled) {
    Progress p;
    EXPECT_FALSE(p.quiet());
    EXPECT_FALSE(p.cancelled());
    p.showGauge(3);
    p.setGauge(2);
    p.pump();
    p.hideGauge();
}

TEST(ProgramProgress, QuietWhileKeyFramesAreEncodedOrSimulated) {
    struct Case {
        bool encoding, simulating, quiet;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        test::TestApp t;
        t.app.flags.EncodingScript = c.encoding;
        t.app.flags.Simulating = c.simulating;
        EXPECT_EQ(ProgramProgress(t.app).quiet(), c.quiet) << c.encoding << c.simulating;
    }
}

// A stop asked for from a window message while the work runs is seen at the next check.
TEST(ProgramProgress, SeesAStopAskedForDuringTheWork) {
    test::TestApp t;
    int pumps = 0;
    t.onPump = [&] {
        if (++pumps == 2) t.app.flags.AbortRequested = true;
    };
    Progress work = ProgramProgress(t.app);
    work.pumpNow();
    EXPECT_FALSE(work.cancelled());
    work.pumpNow();
    EXPECT_TRUE(work.cancelled());
}

// The main window's gauge follows on the application clock.
TEST(ProgramProgress, MainWindowGaugeFollowsTheApplicationClock) {
    test::TestApp t;
    qint64 now = 0;
    t.app.service.setClock([&] { return QDateTime::fromMSecsSinceEpoch(now); });
    Progress p = ProgramProgress(t.app);
    ui::Gauge& gauge = t.app.form1.GaugeBar;
    p.showGauge(100);
    EXPECT_TRUE(gauge.visible());
    EXPECT_EQ(gauge.maxValue(), 100);
    p.setGauge(1);
    p.setGauge(2);
    EXPECT_EQ(gauge.progress(), 1);
    now += Progress::kGaugeIntervalMs;
    p.setGauge(3);
    EXPECT_EQ(gauge.progress(), 3);
    p.setGauge(100);
    EXPECT_EQ(gauge.progress(), 100);
    p.hideGauge();
    EXPECT_EQ(gauge.progress(), 0);
    EXPECT_FALSE(gauge.visible());
}

} // namespace
} // namespace tv
