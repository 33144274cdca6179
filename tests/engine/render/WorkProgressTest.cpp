#include "engine/render/WorkProgress.h"
#include "core/App.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(WorkProgress, QuietWhileKeyFramesAreEncodedOrSimulated) {
    struct Case {
        bool encoding, simulating, quiet;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        test::TestApp t;
        t.app.flags.EncodingScript = c.encoding;
        t.app.flags.Simulating = c.simulating;
        EXPECT_EQ(WorkProgressOf(t.app).quiet(), c.quiet) << c.encoding << c.simulating;
    }
}

// A stop asked for from a window message while the work runs is seen at the next check.
TEST(WorkProgress, SeesAStopAskedForDuringTheWork) {
    test::TestApp t;
    int pumps = 0;
    t.onPump = [&] {
        if (++pumps == 2) t.app.flags.AbortRequested = true;
    };
    WorkProgress work = WorkProgressOf(t.app, 1);
    work.pumpNow();
    EXPECT_FALSE(work.cancelled());
    work.pumpNow();
    EXPECT_TRUE(work.cancelled());
}

} // namespace
} // namespace tv
