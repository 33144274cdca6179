/*
 * Checks that the saved slider positions and the comparison against them cover the same sliders in
 * the same order. A new TestApp starts with a snapshot equal to zeros, and each test then moves
 * the sliders of its main window and asks ParametersUnchanged again.
 */
#include "engine/mesh/ParameterSnapshot.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace {

// The order is that of engine.ParameterSnapshot, because the second test looks up entry i for
// slider i.
std::vector<tv::ui::TrackBar*> sliders(tv::MainWindow& f) {
    return {&f.TrackBarP1, &f.TrackBarP2, &f.TrackBarP3, &f.TrackBarP4,  &f.TrackBarP5,
            &f.TrackBarP6, &f.BlendBar,   &f.ClipBar,    &f.CellSizeBar, &f.NestBar,
            &f.AmountBar,  &f.AccuBar,    &f.RimBar};
}

TEST(ParameterSnapshot, StartsUnchangedOnlyWhenAllSlidersAreZero) {
    tv::test::TestApp t;
    EXPECT_FALSE(tv::ParametersUnchanged(t.app)); // the window design's positions are not all 0
    for (tv::ui::TrackBar* bar : sliders(t.app.form1)) {
        bar->setRange(0, std::max(bar->max(), 1));
        bar->setPosition(0);
    }
    EXPECT_TRUE(tv::ParametersUnchanged(t.app));
}

TEST(ParameterSnapshot, EverySliderCountsAndInItsOwnPlace) {
    tv::test::TestApp t;
    tv::SaveParameterSnapshot(t.app);
    EXPECT_TRUE(tv::ParametersUnchanged(t.app));
    const auto bars = sliders(t.app.form1);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        tv::ui::TrackBar& bar = *bars[i];
        const int old = bar.position();
        // A slider at its maximum steps down instead, since a step up could not change it.
        bar.setPosition(old == bar.max() ? old - 1 : old + 1);
        EXPECT_FALSE(tv::ParametersUnchanged(t.app)) << bar.name().toStdString();
        EXPECT_EQ(t.app.engine.ParameterSnapshot[i], old) << bar.name().toStdString();
        tv::SaveParameterSnapshot(t.app);
        EXPECT_EQ(t.app.engine.ParameterSnapshot[i], bar.position());
        EXPECT_TRUE(tv::ParametersUnchanged(t.app));
    }
}

} // namespace
