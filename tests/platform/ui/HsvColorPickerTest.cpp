/*
 * Checks that the picker keeps one colour readable both as RGB bytes and as hue, saturation and
 * value, whichever way it was set. OnChange runs when the selected colour changes, not when the
 * same colour is set again. Hue needs care because a grey has none of its own.
 */
#include "platform/ui/HsvColorPicker.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"

#include <gtest/gtest.h>

namespace tv::ui {
namespace {

TEST(HsvColorPicker, ColourBytesAndHsvStayInStep) {
    Form form("F");
    HsvColorPicker picker("P", &form, Color::fromRgb(41, 206, 62));
    EXPECT_EQ(picker.red(), 41);
    EXPECT_EQ(picker.green(), 206);
    EXPECT_EQ(picker.blue(), 62);
    // The largest byte is 206 and the smallest 41, so the hue is 120 + 60 * 21 / 165, about 128,
    // and the saturation 255 * 165 / 206, about 204.
    EXPECT_NEAR(picker.hue(), 128, 1);
    EXPECT_NEAR(picker.saturation(), 204, 1);
    EXPECT_EQ(picker.value(), 206);

    int changes = 0;
    picker.OnChange = [&](Control&) { ++changes; };
    picker.setHsv(0, 255, 255);
    EXPECT_EQ(picker.selected(), Color::fromRgb(255, 0, 0));
    EXPECT_EQ(changes, 1);
    picker.setHsv(360, 255, 255); // the same red: the hue wraps
    EXPECT_EQ(changes, 1);
    picker.setSelected(Color::fromRgb(255, 0, 0));
    EXPECT_EQ(changes, 1);
}

TEST(HsvColorPicker, GreyKeepsTheHueItWasPickedAt) {
    Form form("F");
    HsvColorPicker picker("P", &form);
    picker.setHsv(200, 255, 255);
    picker.setHsv(200, 0, 128); // no saturation: a grey
    EXPECT_EQ(picker.selected(), Color::fromRgb(128, 128, 128));
    EXPECT_EQ(picker.hue(), 200);
    // Equal bytes give no hue, so the 200 picked earlier must survive.
    picker.setSelected(Color::fromRgb(90, 90, 90));
    EXPECT_EQ(picker.hue(), 200);
    EXPECT_EQ(picker.saturation(), 0);
    EXPECT_EQ(picker.value(), 90);
}

TEST(HsvColorPicker, MouseUpComesAfterTheColour) {
    Form form("F");
    HsvColorPicker picker("P", &form);
    Color atMouseUp;
    picker.OnMouseUp = [&](Control& sender, const MouseEvent&) {
        atMouseUp = static_cast<HsvColorPicker&>(sender).selected();
    };
    picker.setHsv(120, 255, 255);
    picker.releaseMouse();
    EXPECT_EQ(atMouseUp, Color::fromRgb(0, 255, 0));
}

} // namespace
} // namespace tv::ui
