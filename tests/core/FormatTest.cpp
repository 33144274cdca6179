/*
 * Checks the printf-like Format against tables of template, arguments and exact expected text.
 * Each table test hands its cases to run, which rebuilds the argument list that Format takes, and
 * prints the template when a case fails. The last test calls Format directly and compares only the
 * length of the result.
 */
#include "core/Format.h"

#include <gtest/gtest.h>
#include <vector>

using tv::Format;
using tv::FormatArg;

namespace {

struct FormatCase {
    const char* templ;
    std::vector<FormatArg> args;
    QString expected;
};

// The number of elements in a braced list is fixed when the code is compiled, so each argument
// count needs its own call.
QString run(const FormatCase& c) {
    // Format takes an initializer list; spread the case's arguments into one.
    switch (c.args.size()) {
    case 0:
        return Format(c.templ, {});
    case 1:
        return Format(c.templ, {c.args[0]});
    case 2:
        return Format(c.templ, {c.args[0], c.args[1]});
    case 3:
        return Format(c.templ, {c.args[0], c.args[1], c.args[2]});
    case 4:
        return Format(c.templ, {c.args[0], c.args[1], c.args[2], c.args[3]});
    default:
        // Five arguments, as in the "Size" template, are the most a case here uses; a longer case
        // needs a branch of its own, as this one passes on just five.
        return Format(c.templ, {c.args[0], c.args[1], c.args[2], c.args[3], c.args[4]});
    }
}

// Precision on %d is a minimum digit count that leaves out the sign, so -5 under %2.2d gives -05,
// three characters.
TEST(Format, ProgramTemplates) {
    const FormatCase cases[] = {
        {"%2.2d", {5}, "05"},
        {"%2.2d", {0}, "00"},
        {"%2.2d", {123}, "123"},
        {"%2.2d", {-5}, "-05"},
        {"%2.2d%2.2d%2.2d", {3, 40, 7}, "034007"},
        {"%d x %d", {640, 480}, "640 x 480"},
        {"%2.1f s", {3.25}, "3.3 s"},
        {"%2.1f s", {12.04}, "12.0 s"},
        {"%3.1f MB", {0.05}, "0.1 MB"},
        {"%3.1f MB", {9.96}, "10.0 MB"},
        {"%3.0f MB", {5.0}, "  5 MB"},
        {"%3.0f MB", {12.5}, " 13 MB"},
        {"%3.0f MB", {999.4}, "999 MB"},
        {"%3.2f GB", {1.2345}, "1.23 GB"},
        {"%3.2f GB", {2.0}, "2.00 GB"},
        {"%s: %d x %d  >  %d x %d", {"Size", 800, 600, 1240, 1760}, "Size: 800 x 600  >  1240 x 1760"},
        {"%d", {-2147483647 - 1}, "-2147483648"},
        {"%d", {42}, "42"},
        {"%s", {QStringLiteral("Caf\u00E9")}, QStringLiteral("Caf\u00E9")},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(run(c), c.expected) << c.templ;
}

// A negative value that rounds to zero loses its minus sign, a bare %f gives two decimals, and
// 1e20 is written out without an exponent.
TEST(Format, RealsRoundHalfAwayFromZeroOnDecimalDigits) {
    const FormatCase cases[] = {
        {"%.2f", {0.125}, "0.13"}, // exactly a half: up, not to even
        {"%.2f", {2.675}, "2.67"}, // stored as 2.67499999...
        {"%.0f", {0.5}, "1"},
        {"%.0f", {1.5}, "2"},
        {"%.0f", {2.5}, "3"},
        {"%.0f", {-2.5}, "-3"},
        {"%.1f", {99.96}, "100.0"},
        {"%.1f", {-0.04}, "0.0"},
        {"%f", {1.0}, "1.00"},
        {"%.3f", {0.0}, "0.000"},
        {"%.1f", {0.0004}, "0.0"},
        {"%.2f", {1e-300}, "0.00"},
        {"%.1f", {123456789.25}, "123456789.3"},
        {"%.1f", {1e20}, "100000000000000000000.0"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(run(c), c.expected) << c.templ;
}

TEST(Format, WidthPrecisionAndOddTemplates) {
    const FormatCase cases[] = {
        {"%5s|", {"ab"}, "   ab|"},
        {"%-5s|", {"ab"}, "ab   |"},
        {"%.2s", {"abc"}, "ab"},
        {"%-6.2d|", {7}, "07    |"},
        {"100%%", {}, "100%"},
        {"%d and %d", {1}, "1 and "}, // missing argument: empty field
        {"%q %d", {3}, "%q 3"},       // unknown type copied
        {"50%", {1}, "50%"},          // trailing percent
        {"%d", {3.9}, "3"},           // real to %d truncates
        {"%d", {-3.9}, "-3"},
        {"%.1f", {2}, "2.0"}, // integer to %f
        {"%s", {12}, "12"},
        {"%D x %S", {1, "b"}, "1 x b"},
        {"", {1}, ""},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(run(c), c.expected) << c.templ;
}

// The requested sizes are beyond a 32-bit int, so reading the digits must not overflow before the
// limit of 255 applies.
TEST(Format, HugeWidthFromATemplateIsCapped) {
    EXPECT_EQ(Format("%999999999999d", {1}).size(), 255);
    EXPECT_EQ(Format("%.99999999999f", {1.0}).size(), 257); // "1." and 255 decimals
    EXPECT_EQ(Format("%.99999999999d", {1}).size(), 255);
}

} // namespace
