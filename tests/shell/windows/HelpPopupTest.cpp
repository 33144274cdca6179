/*
 * Pins the size, caption, position and visibility of the app's help window, driven by
 * ShowHelpWindow, UpdateHelpWindow and HelpWindowClose. Showing opens and places the window;
 * updating gives the open one a new text and size. The fixture builds a fresh TestApp for each
 * test, so form is one object throughout a test and shares nothing with the next. The last test
 * looks at the HTML page put around a help text.
 */
#include "shell/windows/HelpPopup.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace {

QString textOfLength(int n) {
    return QString(n, QLatin1Char('x'));
}

class HelpPopup : public ::testing::Test {
protected:
    // Must stay declared before the references below: members are initialised in this order, and
    // both bind to parts of it.
    tv::test::TestApp t;
    tv::App& app = t.app;
    tv::HelpWindow& form = app.helpForm;
};

TEST_F(HelpPopup, WidthGrowsWithTheTextWhenCreatedAndUpdated) {
    // The width steps up just above 250 and just above 500 characters. From the requested 300 the
    // first step gives 350 either way; the second gives 500 on creation but 450 on update.
    const struct {
        int length;
        int created;
        int updated;
    } cases[] = {{100, 300, 300}, {250, 300, 300}, {251, 350, 350}, {260, 350, 350},
                 {500, 350, 350}, {501, 500, 450}, {600, 500, 450}};
    for (const auto& c : cases) {
        tv::ShowHelpWindow(app, "Help", textOfLength(c.length), 300, 100, 10, 20);
        EXPECT_EQ(form.width(), c.created) << c.length;
        EXPECT_EQ(form.HelpBrowser.width(), c.created + 16) << c.length;
        tv::UpdateHelpWindow(app, "Help", textOfLength(c.length), 300, 100);
        EXPECT_EQ(form.width(), c.updated) << c.length;
        EXPECT_EQ(form.HelpBrowser.width(), c.updated + 16) << c.length;
        // Close, so that the next length is tested on a newly opened window again.
        tv::HelpWindowClose(app);
    }
}

TEST_F(HelpPopup, LineBreakMarksCountAsOneCharacter) {
    // 252 characters with one "#13 ": 249 after the replacement, so no widening.
    QString text = textOfLength(124) + "#13 " + textOfLength(124);
    tv::ShowHelpWindow(app, "Help", text, 300, 100, 0, 0);
    EXPECT_EQ(form.width(), 300);
}

TEST_F(HelpPopup, ShowSetsCaptionPlaceAndFlag) {
    app.engine.DpiScale = 1.5;
    tv::ShowHelpWindow(app, " Mesh size", "short", 300, 100, 11, 40); // padded for its help spot
    EXPECT_TRUE(app.flags.HelpShown);
    EXPECT_TRUE(form.visible());
    EXPECT_TRUE(form.stayOnTop());
    EXPECT_EQ(form.caption(), "Mesh size");
    EXPECT_EQ(form.left(), 16); // Round(16.5) to even
    EXPECT_EQ(form.top(), 60);
    EXPECT_EQ(form.width(), 450);
    EXPECT_EQ(form.height(), 150); // at least h: ScaleByDpi(76 + 24)
    EXPECT_EQ(form.HelpBrowser.height(), form.height());
}

TEST_F(HelpPopup, HeightFollowsTheWrappedLines) {
    // Ten short lines: 10 x 24 + 24.
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral("line");
    tv::ShowHelpWindow(app, "Help", lines.join("#13 "), 300, 100, 0, 0);
    EXPECT_EQ(form.height(), 264);
    // An underlined heading adds two lines' room.
    tv::UpdateHelpWindow(app, "Help", "<u>Title</u>#13 " + lines.join("#13 "), 300, 100);
    // Eleven lines of 24 make 264, the underline adds 48 and the margin 24: 336.
    EXPECT_EQ(form.height(), 11 * 24 + 48 + 24);
    EXPECT_EQ(form.HelpBrowser.height(), form.height());
    // A long paragraph wraps to more than one line at the window's width less 24 (a
    // 1000-character text widens the window from 300 to 450).
    QString words = QString("word ").repeated(200);
    int wrapped = tv::WrappedLineCount(words, 450 - 24);
    EXPECT_GT(wrapped, 5);
    tv::UpdateHelpWindow(app, "Help", words, 300, 100);
    // The text area is at least 76 high; from six lines on, 6 x 24 = 144, the line count decides.
    EXPECT_EQ(form.height(), std::max(wrapped * 24, 76) + 24);
    // An empty text still takes one line, not zero.
    EXPECT_EQ(tv::WrappedLineCount(QString(), 100), 1);
}

TEST_F(HelpPopup, CloseHidesAndTheSameWindowComesBack) {
    tv::ShowHelpWindow(app, "One", "first", 300, 100, 0, 0);
    // This goes through the form's own close, not HelpWindowClose; HelpShown has to drop on this
    // path too.
    ASSERT_TRUE(form.close());
    EXPECT_FALSE(form.visible());
    EXPECT_FALSE(app.flags.HelpShown);
    tv::ShowHelpWindow(app, "Two", "second", 300, 100, 0, 0);
    EXPECT_TRUE(form.visible());
    EXPECT_TRUE(app.flags.HelpShown);
    EXPECT_EQ(form.caption(), "Two");
}

TEST(HelpPage, FiveLinesAroundTheText) {
    tv::test::TestApp t;
    tv::ShowHtmlText(t.app.helpForm.HelpBrowser, "<b>Mesh</b> size");
    const QStringList lines = t.app.helpForm.HelpBrowser.html().split('\n');
    // An assertion, because the checks below index all five lines.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"));
    EXPECT_EQ(lines[1], "</head><body bgColor=#FAFAFA>");
    EXPECT_TRUE(lines[2].contains("color=\"#000000\""));
    EXPECT_TRUE(lines[2].contains("size=\"2\""));
    EXPECT_TRUE(lines[2].contains("Trebuchet MS, Helvetica, sans-serif"));
    EXPECT_EQ(lines[3], "<b>Mesh</b> size");
    EXPECT_EQ(lines[4], "</font></p></body></html>");
}

} // namespace
