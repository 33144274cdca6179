/*
 * Checks that list positions map to valid pattern kinds and video size rows even with nothing
 * selected or a position past the end, and which kinds count as scriptable.
 */
#include "core/ListIndexMaps.h"
#include "core/PatternKinds.h"

#include <gtest/gtest.h>

namespace {

TEST(ListIndexMaps, PatternListItemIsTheKind) {
    for (int i = 0; i < tv::kPatternKindCount; ++i)
        EXPECT_EQ(tv::PatternKindOfIndex(i), i);
    // Nothing selected or past the list: still a valid kind.
    EXPECT_EQ(tv::PatternKindOfIndex(-1), 0);
    EXPECT_EQ(tv::PatternKindOfIndex(25), 24);
}

// Items 0 and 1 share row 0; after that item n gives row n - 1, held to 19, so item 11 gives 10.
TEST(ListIndexMaps, VideoSizeItemToRow) {
    const struct {
        int item;
        int row;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {10, 9}, {11, 10}, {20, 19}, {-1, 0}, {21, 19}, {1000, 19}};
    for (const auto& c : cases)
        EXPECT_EQ(tv::VideoSizeOfIndex(c.item), c.row) << c.item;
}

TEST(ListIndexMaps, ScriptableKindsAreZeroToFiveAndEight) {
    // Runs one past both ends of the kinds.
    for (int kind = -1; kind <= 25; ++kind) {
        const bool expected = (kind >= tv::KindIndex(tv::Kind::PinchAndBlow) &&
                               kind <= tv::KindIndex(tv::Kind::VerticalTube)) ||
                              kind == tv::KindIndex(tv::Kind::Spirograph);
        EXPECT_EQ(tv::IsScriptableKind(kind), expected) << kind;
    }
}

} // namespace
