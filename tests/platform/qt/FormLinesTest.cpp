// The line plan of a container: which children share a line and in which column.
#include "platform/qt/bindings/FormLines.h"

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::qt;
using K = ui::ControlKind;
using L = FormLine::Kind;

namespace {

struct Expected {
    L kind;
    std::vector<std::size_t> children;
    std::vector<int> columns = {}; // empty: not checked
};

void expectPlan(const std::vector<FormLine>& lines, const std::vector<Expected>& expected) {
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].kind, expected[i].kind);
        EXPECT_EQ(lines[i].children, expected[i].children);
        if (!expected[i].columns.empty()) {
            EXPECT_EQ(lines[i].columns, expected[i].columns);
        }
    }
}

} // namespace

TEST(FormLines, CaptionSliderAndValueShareALine) {
    // Two sliders with captions and value labels, then a caption and a spin edit.
    expectPlan(
        PlanFormLines(
            {K::Label, K::TrackBar, K::Label, K::Label, K::TrackBar, K::Label, K::Label, K::SpinEdit}),
        {{L::Fields, {0, 1, 2}, {0, 1, 2}}, {L::Fields, {3, 4, 5}, {0, 1, 2}}, {L::Fields, {6, 7}, {0, 1}}});
}

TEST(FormLines, ALabelAfterASliderIsTheNextCaptionWhenAControlFollowsIt) {
    // A slider without a value read-out, then the caption of a spin edit.
    expectPlan(PlanFormLines({K::Label, K::TrackBar, K::Label, K::SpinEdit}),
               {{L::Fields, {0, 1}, {0, 1}}, {L::Fields, {2, 3}, {0, 1}}});
    // A spin edit never takes the label after it as its value.
    expectPlan(PlanFormLines({K::Label, K::SpinEdit, K::Label}),
               {{L::Fields, {0, 1}, {0, 1}}, {L::Whole, {2}}});
}

TEST(FormLines, CheckBoxesLeadTheirControlsOrPairWithTheirCaptionLabel) {
    // A check box that switches a slider; a captionless box with its label; a box before the
    // caption of another control stands alone.
    expectPlan(PlanFormLines({K::CheckBox, K::TrackBar, K::Label, K::CheckBox, K::Label, K::CheckBox,
                              K::CheckBox, K::Label, K::TrackBar, K::Label}),
               {{L::Fields, {0, 1, 2}, {0, 1, 2}},
                {L::Pair, {3, 4}},
                {L::Whole, {5}},
                {L::Whole, {6}},
                {L::Fields, {7, 8, 9}, {0, 1, 2}}});
}

TEST(FormLines, LongRunsOfTogglesTakeTwoColumnsShortOnesOneLineEach) {
    expectPlan(PlanFormLines({K::CheckBox, K::CheckBox, K::RadioButton, K::RadioButton, K::Button}),
               {{L::Toggles, {0, 1, 2, 3}}, {L::Buttons, {4}}});
    expectPlan(PlanFormLines({K::RadioButton, K::RadioButton, K::CheckBox, K::SpinEdit}),
               {{L::Whole, {0}}, {L::Whole, {1}}, {L::Fields, {2, 3}, {0, 1}}});
}

TEST(FormLines, ColumnCaptionsHeadATableOfControls) {
    // Three column captions over rows of a check box and three controls each.
    std::vector<K> kinds{K::Label, K::Label, K::Label};
    for (int row = 0; row < 2; ++row)
        kinds.insert(kinds.end(), {K::CheckBox, K::ComboBox, K::TrackBar, K::TrackBar});
    expectPlan(PlanFormLines(kinds), {{L::Headers, {0, 1, 2}, {1, 2, 3}},
                                      {L::Fields, {3, 4, 5, 6}, {0, 1, 2, 3}},
                                      {L::Fields, {7, 8, 9, 10}, {0, 1, 2, 3}}});
    // Labels that do not match the table's columns are lines of their own.
    expectPlan(PlanFormLines({K::Label, K::Label, K::CheckBox, K::ComboBox}),
               {{L::Whole, {0}}, {L::Whole, {1}}, {L::Fields, {2, 3}, {0, 1}}});
}

TEST(FormLines, ButtonsShareALineAndContainersStandAlone) {
    expectPlan(
        PlanFormLines({K::Button, K::Button, K::GroupBox, K::Button, K::ImageView, K::ComboBox}),
        {{L::Buttons, {0, 1}}, {L::Whole, {2}}, {L::Buttons, {3}}, {L::Whole, {4}}, {L::Fields, {5}, {1}}});
}

TEST(FormLines, RowGroupsKeepCaptionsWithTheirControlsAndMarkNewRows) {
    // The main window's paper and mesh row: caption and control pairs, a box with its caption
    // label, and the row break before the paper caption.
    const std::vector<K> kinds{K::Label,    K::ComboBox, K::Button, K::Label,    K::ComboBox, K::Label,
                               K::SpinEdit, K::CheckBox, K::Label,  K::CheckBox, K::Label};
    std::vector<bool> starts(kinds.size(), false);
    starts[3] = true;
    const auto groups = PlanRowGroups(kinds, starts);
    expectPlan(groups, {{L::Fields, {0, 1}, {0, 1}},
                        {L::Whole, {2}},
                        {L::Fields, {3, 4}, {0, 1}},
                        {L::Fields, {5, 6}, {0, 1}},
                        {L::Pair, {7, 8}},
                        {L::Pair, {9, 10}}});
    std::vector<bool> rowStarts;
    for (const FormLine& g : groups)
        rowStarts.push_back(g.startsLine);
    EXPECT_EQ(rowStarts, (std::vector<bool>{false, false, true, false, false, false}));
}
