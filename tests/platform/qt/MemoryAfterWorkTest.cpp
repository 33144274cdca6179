// The heap's free pages go back to the system a quiet while after the skin's outermost busy
// period ends: not during work, not while more work follows, and not for small remainders.
#include "platform/qt/MemoryAfterWork.h"
#include "platform/qt/Skin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <string>

using namespace tv;

namespace {

// Long beside the pauses between steps, so that a busy machine does not make a step's pause look
// like a quiet period.
constexpr std::chrono::milliseconds kQuiet{250};
constexpr int kStepPauseMs = 15;

void runEventsFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A heap that says how much it holds free and counts the calls that give it back.
struct FakeHeap {
    std::uint64_t free = 0;
    int givenBack = 0;
    qt::MemoryAfterWork::Heap heap() {
        return {[this] { return free; }, [this] { ++givenBack; }};
    }
};

struct Case {
    std::string name;
    std::uint64_t freeBytes;
    // Busy periods through the skin's cursor: '+' on, '-' off; long work without a cursor (an
    // export): 'L' begins, 'l' ends; '.' a pause far shorter than the quiet period; a pause longer
    // than it follows the last step.
    std::string steps;
    int givenBackAtEnd; // none is ever expected before the final pause
};

class MemoryAfterWorkTest : public ::testing::TestWithParam<Case> {
protected:
    // Cases that end inside a busy period leave the cursor set; the tests after them expect none.
    void TearDown() override {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
};

TEST_P(MemoryAfterWorkTest, GivesBackOnlyAQuietWhileAfterTheOutermostBusyPeriod) {
    const Case& c = GetParam();
    FakeHeap fake;
    fake.free = c.freeBytes;
    qt::Skin skin;
    ui::AppService service;
    skin.installServices(service);
    skin.memoryAfterWork().watch(fake.heap(), kQuiet);
    for (const char step : c.steps) {
        if (step == '+') service.setBusyCursor(true);
        if (step == '-') service.setBusyCursor(false);
        if (step == 'L') service.setLongWork(true);
        if (step == 'l') service.setLongWork(false);
        if (step == '.') runEventsFor(kStepPauseMs);
    }
    EXPECT_EQ(fake.givenBack, 0) << "given back during work or before a quiet period";
    runEventsFor(int(kQuiet.count() * 5 / 2));
    EXPECT_EQ(fake.givenBack, c.givenBackAtEnd);
}

const std::uint64_t kLarge = 600ull << 20;
const std::uint64_t kSmall = 4ull << 20;

INSTANTIATE_TEST_SUITE_P(
    Periods, MemoryAfterWorkTest,
    ::testing::Values(Case{"OneLargeRender", kLarge, "+.-", 1},
                      // Work following work at once keeps the pages for the next piece.
                      Case{"RendersInARow", kLarge, "+-.+-.+-.+-", 1},
                      // Nested busy periods: only the end of the outermost one counts.
                      Case{"NestedPeriods", kLarge, "++-...", 0},
                      Case{"NestedPeriodsClosed", kLarge, "++-..-", 1},
                      Case{"SmallRemainder", kSmall, "+-", 0},
                      // Work that begins within the quiet period holds it off until it ends.
                      Case{"WorkStartsAgainWithinTheQuietPeriod", kLarge, "+-.+", 0},
                      Case{"NoWork", kLarge, "", 0},
                      // A cursor taken back that the skin never set is no end of work.
                      Case{"UnmatchedEnd", kLarge, "-", 0},
                      Case{"AnExport", kLarge, "L.l", 1},
                      // The renders of an export's frames are no end of work; the export's end is.
                      Case{"RendersWithinAnExport", kLarge, "L+-.+-...", 0},
                      Case{"RendersWithinAnExportThenItsEnd", kLarge, "L+-.+-.l", 1}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
