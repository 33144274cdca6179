/*
 * Checks the option texts that describe a video's input and output: one pair of functions writes
 * them, another parses them back. The exact wording is compared as well as the parsed values, so a
 * change to the writer alone fails here even if the parser still accepts it. Parsers return an
 * empty result for a text they refuse and put the reason in the optional error argument.
 */
#include "platform/video/EncoderOptions.h"

#include <gtest/gtest.h>

using namespace tv::media;

namespace {

// Holds blanks, so it comes back whole only if the writer quotes it and the splitter respects the
// quotes.
const QString kTitle = QStringLiteral("Tiravox 4 Animation by Orvelle");

struct InputCase {
    int fps, width, height;
    const char* text;
};

TEST(EncoderOptions, InputTextsAsTheEncoderReadsThem) {
    const InputCase cases[] = {
        {30, 768, 432, "-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s 768x432"},
        {25, 1280, 720, "-f frameinput -input_type canvas -pix_fmt bgr24 -r 25/1 -s 1280x720"},
        {15, 241, 181, "-f frameinput -input_type canvas -pix_fmt bgr24 -r 15/1 -s 241x181"},
    };
    // Each case goes from numbers to text and back. The 241x181 case shows that odd sizes are
    // neither rounded nor refused.
    for (const auto& c : cases) {
        const QString text = InputOptionsText(c.fps, c.width, c.height);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        auto parsed = ParseInputOptions(text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->rate.num, c.fps);
        EXPECT_EQ(parsed->rate.den, 1);
        EXPECT_EQ(parsed->width, c.width);
        EXPECT_EQ(parsed->height, c.height);
    }
    EXPECT_TRUE(InputOptionsText(25, 1280, 720).endsWith(QStringLiteral("-r 25/1 -s 1280x720")));
}

struct OutputCase {
    int fps, width, height, kbps;
    const char* text;
};

TEST(EncoderOptions, OutputTextsCarryCodecTitleAndBitRate) {
    const OutputCase cases[] = {
        {30, 768, 432, 0,
         "-c:v libx264rgb -r 30/1 -s 768x432 -metadata title=\"Tiravox 4 Animation by Orvelle\" -b:v 0k "
         "-vsync -1"},
        {24, 1920, 1080, 1500,
         "-c:v libx264rgb -r 24/1 -s 1920x1080 -metadata title=\"Tiravox 4 Animation by Orvelle\" -b:v 1500k "
         "-vsync -1"},
    };
    // A bit rate of 0 is still written, as "0k", and reads back as 0.
    for (const auto& c : cases) {
        const QString text =
            OutputOptionsText(QStringLiteral("libx264rgb"), c.fps, c.width, c.height, kTitle, c.kbps);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        auto parsed = ParseOutputOptions(text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->codec, QStringLiteral("libx264rgb"));
        EXPECT_EQ(parsed->rate.num, c.fps);
        EXPECT_EQ(parsed->width, c.width);
        EXPECT_EQ(parsed->height, c.height);
        EXPECT_EQ(parsed->title, kTitle); // the quotes keep the blanks and are dropped
        EXPECT_EQ(parsed->bitrateKbps, c.kbps);
    }
}

TEST(EncoderOptions, WordsSplitAtBlanksOutsideQuotes) {
    // Leading and repeated blanks make no words. Quotes may open inside a word, so x"y z"w joins
    // into "xy zw", while an empty pair of quotes still counts as a word.
    auto words = SplitOptionWords(QStringLiteral("  -a  \"b c\"  x\"y z\"w \"\" "));
    ASSERT_TRUE(words);
    EXPECT_EQ(*words, (QStringList{"-a", "b c", "xy zw", ""}));
    QString error;
    // A quote left open refuses the whole text instead of ending the word at the end of the text.
    EXPECT_FALSE(SplitOptionWords(QStringLiteral("-metadata title=\"open"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(EncoderOptions, RefusedTextsSayWhy) {
    // Beyond the cases marked below, these hold a zero rate, a zero width, a width of 20000, a
    // size without a height, and a lone word with no option before it.
    const char* inputs[] = {
        "-f rawvideo -input_type canvas -pix_fmt bgr24 -r 30/1 -s 768x432",   // another input format
        "-f frameinput -input_type canvas -pix_fmt rgb24 -r 30/1 -s 768x432", // another pixel layout
        "-f frameinput -input_type canvas -pix_fmt bgr24 -r 0/1 -s 768x432",
        "-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s 0x432",
        "-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s 20000x432",
        "-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s 768",
        "-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1",                 // no size
        "-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s 768x432 -x 1", // unknown option
        "-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s",              // value missing
        "frameinput",
    };
    for (const char* text : inputs) {
        // Declared inside the loop, so a message left by an earlier text can't pass for this
        // one's.
        QString error;
        EXPECT_FALSE(ParseInputOptions(QString::fromLatin1(text), &error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
    // After the missing codec come a bit rate that is no number, metadata without an equals sign,
    // a word for -vsync and an unknown option.
    const char* outputs[] = {
        "-r 30/1 -s 768x432", // no codec
        "-c:v libx264rgb -r 30/1 -s 768x432 -b:v fast",
        "-c:v libx264rgb -r 30/1 -s 768x432 -metadata notag",
        "-c:v libx264rgb -r 30/1 -s 768x432 -vsync sometimes",
        "-c:v libx264rgb -r 30/1 -s 768x432 -preset slow",
    };
    for (const char* text : outputs) {
        QString error;
        EXPECT_FALSE(ParseOutputOptions(QString::fromLatin1(text), &error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

// A trailing k means kilobits, so 750k gives 750. Without it the number is in bits, so 250000
// gives 250. The rate may be a plain number such as 25 or a fraction such as 30000/1001, whose
// denominator is kept.
TEST(EncoderOptions, BitRateInKilobitsOrBits) {
    auto kilo = ParseOutputOptions(QStringLiteral("-c:v x -r 25 -s 2x2 -b:v 750k"));
    ASSERT_TRUE(kilo);
    EXPECT_EQ(kilo->bitrateKbps, 750);
    EXPECT_EQ(kilo->rate.num, 25);
    auto bits = ParseOutputOptions(QStringLiteral("-c:v x -r 30000/1001 -s 2x2 -b:v 250000"));
    ASSERT_TRUE(bits);
    EXPECT_EQ(bits->bitrateKbps, 250);
    EXPECT_EQ(bits->rate.den, 1001);
}

} // namespace
