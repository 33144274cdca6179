/*
 * Clamps list selections to valid table rows and tests kinds for mesh scripts.
 */
#include "core/ListIndexMaps.h"

#include "core/state/VideoFrameState.h"

#include <algorithm>

namespace tv {

int PatternKindOfIndex(int itemIndex) {
    return std::clamp(itemIndex, 0, kPatternKindCount - 1);
}

int VideoSizeOfIndex(int itemIndex) {
    return std::clamp(itemIndex - 1, 0, int(VideoSizes.size()) - 1);
}

bool IsScriptableKind(int kind) {
    // TraitsOf reads outside numbers as kind 0, which is scriptable; the range test rejects them.
    return TraitsOf(kind).meshScript && kind >= 0 && kind < kPatternKindCount;
}

} // namespace tv
