// The lines the skin plans for the pendulum panel's tabs: every caption beside its own control,
// every value read-out after its slider.
#include "core/panels/HarmPanel.h"
#include "platform/qt/bindings/FormLines.h"
#include "tests/support/TestApp.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tv;

namespace {

using Line = std::vector<std::string>;

// The children of each planned line, by name.
std::vector<Line> plannedLines(const ui::Container& container) {
    std::vector<ui::ControlKind> kinds;
    for (const ui::Control* c : container.children())
        kinds.push_back(c->kind());
    std::vector<Line> lines;
    for (const qt::FormLine& line : qt::PlanFormLines(kinds)) {
        Line names;
        for (std::size_t i : line.children)
            names.push_back(container.children()[i]->name().toStdString());
        lines.push_back(names);
    }
    return lines;
}

TEST(PanelLines, PendulumTabsKeepEachCaptionWithItsControl) {
    test::TestApp t;
    const panels::HarmPanelControls& f = t.app.form1.harm();
    struct Case {
        const ui::Container& container;
        std::vector<Line> lines;
    } cases[] = {
        {f.TabOption,
         {{"Label30", "Offset"},
          {"Label12", "Amount"},
          {"EnlargeLbl", "Enlargement"},
          {"CBInterPol"},
          {"CBPrint"}}},
        {f.TabPos,
         {{"Label96", "ZoomFactBar", "PanLbl0"},
          {"Label31", "PanBarX", "PanLbl10"},
          {"Label114", "PanBarY", "PanLbl11"},
          {"Label61", "HarmRotBar", "PanLbl12"}}},
        // Each mixing angle stands under the check box of its pendulum pair.
        {f.TabInter,
         {{"Sync1"}, {"Label27", "Angl1"}, {"Sync2"}, {"Label20", "Angl2"}, {"Label19", "Angl3"}}},
        {f.DensPanel, {{"Label60", "HarmDensBar", "DensLbl"}}},
        {f.PresetPanel, {{"PresetLbl", "PantPresetBox"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plannedLines(c.container), c.lines) << c.container.name().toStdString();
}

TEST(PanelLines, PenThicknessCaptionsTheDrawboardPen) {
    test::TestApp t;
    const std::vector<Line> lines = plannedLines(t.app.form1.TilePanel);
    EXPECT_NE(std::find(lines.begin(), lines.end(), Line{"Label111", "SpinEdit3"}), lines.end());
}

} // namespace
