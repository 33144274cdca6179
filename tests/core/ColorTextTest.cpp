/*
 * Checks the conversion of colours to hex text and back, where text of the wrong length gives
 * white but six characters that are not all hex digits give no value, and the clamp of an int to
 * 0..255.
 */
#include "core/ColorText.h"

#include <gtest/gtest.h>

using tv::Color;

namespace {

TEST(ColorText, HexIsRedFirstUpperCase) {
    EXPECT_EQ(tv::ColorToHex(Color::fromRgb(250, 1, 16)), "FA0110");
    // 16448250 is 250 * 65536 + 250 * 256 + 250, so each byte is FA.
    EXPECT_EQ(tv::ColorToHex(Color(16448250)), "FAFAFA");
    EXPECT_EQ(tv::ColorToHex(tv::kBlack), "000000");
    EXPECT_EQ(tv::ColorToHex(Color::fromRgb(0, 0, 255)), "0000FF");
}

TEST(ColorText, HexRoundTrip) {
    for (Color c : {Color::fromRgb(250, 1, 16), Color::fromRgb(0, 0, 0), Color::fromRgb(255, 255, 255),
                    Color::fromRgb(18, 52, 86)}) {
        auto back = tv::HexToColor(tv::ColorToHex(c));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c);
    }
    EXPECT_EQ(tv::HexToColor("fa0110"), Color::fromRgb(250, 1, 16));
}

TEST(ColorText, OtherLengthsGiveWhite) {
    for (const char* text : {"FFF", "", "1234567", "00000"})
        EXPECT_EQ(tv::HexToColor(text), tv::kWhite) << text;
}

TEST(ColorText, SixCharactersNotHexGiveNoColour) {
    // Signs, blanks and prefixes that number parsers often accept must fail here too.
    for (const char* text : {"GG0000", "12 456", "-10000", "+F0000", "$FFFFF", "0x1234"})
        EXPECT_FALSE(tv::HexToColor(text).has_value()) << text;
}

TEST(ColorText, ClampHexByte) {
    const struct {
        int in, out;
    } cases[] = {{-1, 0}, {-1000, 0}, {0, 0}, {128, 128}, {255, 255}, {256, 255}, {99999, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(tv::ClampHexByte(c.in), c.out) << c.in;
}

} // namespace
