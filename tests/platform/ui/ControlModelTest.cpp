/*
 * Checks control models on their own, with no skin or widgets, by changing them in code and
 * counting handler runs. The rules differ by control: a track bar reports a position changed in
 * code, a combo box reports just a user's choice, and a radio button reports being checked but not
 * unchecked.
 */
#include "platform/ui/Controls.h"

#include <gtest/gtest.h>

using namespace tv::ui;

namespace {

struct Window : Form {
    Window() : Form("Window") {}
    Panel panel{"Panel", this};
    TrackBar bar{"Bar", &panel, 0, 10, 5};
    CheckBox box{"Box", &panel};
    RadioButton a{"A", &panel};
    RadioButton b{"B", &panel};
    ComboBox combo{"Combo", &panel, {"x", "y"}, 0};
};

} // namespace

TEST(TrackBarModel, CodeChangeRunsHandlerOnceAndClamps) {
    Window w;
    int runs = 0;
    w.bar.OnChange = [&](Control&) { ++runs; };
    w.bar.setPosition(7);
    EXPECT_EQ(runs, 1);
    w.bar.setPosition(7);
    EXPECT_EQ(runs, 1);
    w.bar.setPosition(99);
    EXPECT_EQ(w.bar.position(), 10);
    EXPECT_EQ(runs, 2);
    // The position was clamped to 10, so a maximum of 4 pulls it down and counts as a third
    // change.
    w.bar.setMax(4); // range change moves the position
    EXPECT_EQ(w.bar.position(), 4);
    EXPECT_EQ(runs, 3);
}

TEST(TrackBarModel, RangeBeforeValue) {
    Window w;
    w.bar.setMax(200);
    // The maximum goes up first, since 100 would lie above the old maximum of 10. The position
    // then rises from 5 to 100.
    w.bar.setMin(100);
    EXPECT_EQ(w.bar.position(), 100);
    w.bar.setPosition(150);
    EXPECT_EQ(w.bar.position(), 150);
}

TEST(RadioButtonModel, GroupCanHaveNoneChecked) {
    Window w;
    int clicks = 0;
    w.a.OnClick = [&](Control&) { ++clicks; };
    w.b.OnClick = [&](Control&) { ++clicks; };
    w.a.setChecked(true);
    w.b.setChecked(true);
    EXPECT_FALSE(w.a.checked());
    EXPECT_TRUE(w.b.checked());
    EXPECT_EQ(clicks, 2);
    w.b.setChecked(false);
    EXPECT_FALSE(w.a.checked());
    EXPECT_FALSE(w.b.checked());
    EXPECT_EQ(clicks, 2); // unchecking runs no handler
}

TEST(ComboBoxModel, CodeIndexRunsNoHandlerUserChoiceDoes) {
    Window w;
    int runs = 0;
    w.combo.OnChange = [&](Control&) { ++runs; };
    w.combo.setItemIndex(1);
    EXPECT_EQ(runs, 0);
    w.combo.select(0);
    EXPECT_EQ(runs, 1);
    // With two items, index 7 becomes -1, no choice, and is not clamped to the last item.
    w.combo.setItemIndex(7);
    EXPECT_EQ(w.combo.itemIndex(), -1);
}

TEST(FormModel, FindsControlsByName) {
    Window w;
    EXPECT_EQ(w.find("Bar"), &w.bar);
    EXPECT_EQ(w.find("Nope"), nullptr);
}
