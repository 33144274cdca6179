#pragma once
#include "engine/progress/Progress.h"

namespace tv::test {

// A Progress of one call's own, for work whose progress a test does not watch:
// renderBrokenGlass(..., NoProgress()). It lives until the end of the call's full expression.
struct NoProgress {
    Progress progress;
    operator Progress&() && { return progress; }
};

} // namespace tv::test
