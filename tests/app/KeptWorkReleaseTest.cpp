// The composed program lets go of the renderer's large kept pictures a quiet while after work,
// and only while nothing runs that may hold them.
#include "engine/render/MosaicRenderer.h"
#include "tests/support/ComposedProgram.h"

#include <chrono>

namespace tv::test {
namespace {

struct ReleaseCase {
    const char* name;
    int spareSide; // a kept square board of this side
    bool exporting;
    bool released;
};

class KeptWorkRelease : public ComposedProgram, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(KeptWorkRelease, AfterAQuietWhile) {
    const ReleaseCase& c = GetParam();
    compose(200);
    skin_->memoryAfterWork().watch({[] { return std::uint64_t(0); }, [] {}}, std::chrono::milliseconds(100));
    RenderWork& work = app_->engine.render;
    work.spareBoard = Bitmap32(c.spareSide, c.spareSide);
    app_->flags.EncodingScript = c.exporting;
    app_->service.setBusyCursor(true);
    app_->service.setBusyCursor(false);
    EXPECT_FALSE(work.spareBoard.isEmpty()) << "let go before the quiet period";
    pump(500);
    EXPECT_EQ(work.spareBoard.isEmpty(), c.released);
    app_->flags.EncodingScript = false;
}

INSTANTIATE_TEST_SUITE_P(Kept, KeptWorkRelease,
                         ::testing::Values(
                             // Past the bound (an A0 render keeps some 330 MB).
                             ReleaseCase{"Large", 5800, false, true},
                             // An A4 render's square board and fit stay for the next render.
                             ReleaseCase{"A4Sized", 3508, false, false},
                             // An export lets messages run while a frame's render holds the fit.
                             ReleaseCase{"LargeWhileExporting", 5800, true, false}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) { return info.param.name; });

} // namespace
} // namespace tv::test
