/*
 * Sizes, fills and hides the single floating help window that the program reuses for its help
 * texts. Opening and updating both turn the "#13 " marks into line breaks, widen the window for
 * long texts and then share one layout step, which derives the height from the wrapped line count.
 * The page itself is written separately through ShowHtmlText. HelpShown is set on opening and
 * cleared on closing, so callers can tell whether to open or update.
 */
#include "shell/windows/HelpPopup.h"

#include "core/App.h"
#include "core/ColorText.h"
#include "shell/windows/ScaleByDpi.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QRegularExpression>
#include <algorithm>
#include <climits>

namespace tv {

namespace {

// "#13 " in help texts stands for a line break.
QString withLineBreaks(QString text) {
    return text.replace(QStringLiteral("#13 "), QStringLiteral("\r"));
}

// The client height for the text at width w, at least h.
int measuredHeight(const App& app, const QString& text, int w, int h) {
    // Wrapping uses the scaled width, while the height is added up unscaled and scaled once at the
    // end. At scale 1 with w 300 and h 100, five lines wrapped at 276 give 120, an underlined tag
    // makes it 168, and the margin makes it 192.
    int lines = WrappedLineCount(text, ScaleByDpi(app.engine, w - 24));
    int needed = lines * 24;
    if (text.contains(QStringLiteral("<u>"))) needed += 48;
    needed = std::max(needed, h - 24);
    return ScaleByDpi(app.engine, needed + 24);
}

void layOut(App& app, const QString& caption, const QString& text, int w, int h) {
    HelpWindow& form = app.helpForm;
    const int clientWidth = ScaleByDpi(app.engine, w);
    const int clientHeight = measuredHeight(app, text, w, h);
    // The title is the caption without the blanks that pad it for a help spot or a tab's marker.
    form.setCaption(caption.trimmed());
    // The present position is kept, so a caller that wants another one must set it before this
    // step.
    form.setBounds(form.left(), form.top(), clientWidth, clientHeight);
    form.HelpBrowser.setSize(ScaleByDpi(app.engine, w + 16), clientHeight);
}

} // namespace

int WrappedLineCount(const QString& text, int width) {
    // The pair "\r\n" comes first in the pattern, so it counts as one break and not as two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(breaks);
    width = std::max(width, 1);
    if (!QGuiApplication::instance()) {
        // No font system (never in the program): about seven pixels a character.
        int count = 0;
        // Rounds up: 100 characters at width 276 give (700 + 275) / 276 = 3 lines.
        for (const QString& line : lines)
            count += std::max<int>(1, int((line.size() * 7 + width - 1) / width));
        return count;
    }
    const QFontMetrics metrics(QGuiApplication::font());
    const int spacing = std::max(1, metrics.lineSpacing());
    int count = 0;
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            ++count;
            continue;
        }
        QRect r = metrics.boundingRect(QRect(0, 0, width, INT_MAX / 2), Qt::TextWordWrap, line);
        // Rounds to the nearest line: a height of 33 at spacing 16 gives 41 / 16 = 2.
        count += std::max(1, (r.height() + spacing / 2) / spacing);
    }
    return count;
}

void ShowHelpWindow(App& app, const QString& caption, const QString& text, int w, int h, int left, int top) {
    app.flags.HelpShown = true;
    const QString t = withLineBreaks(text);
    // Both steps apply to a long text: 600 characters turn a width of 300 into 500.
    if (t.size() > 250) w += 50;
    if (t.size() > 500) w += 150;
    HelpWindow& form = app.helpForm;
    form.setStayOnTop(true);
    form.OnClose = [&app](ui::Control&) { HelpWindowClose(app); };
    form.setPosition(ScaleByDpi(app.engine, left), ScaleByDpi(app.engine, top));
    layOut(app, caption, t, w, h);
    form.show();
}

void UpdateHelpWindow(App& app, const QString& caption, const QString& text, int w, int h) {
    const QString t = withLineBreaks(text);
    // Here only one step applies, so 600 characters turn 300 into 450.
    if (t.size() > 500)
        w += 150;
    else if (t.size() > 250)
        w += 50;
    layOut(app, caption, t, w, h);
}

QString HelpPageHtml(const QString& text) {
    // The text goes in unescaped, so its own tags take effect.
    const QStringList page{
        QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title></title>"),
        QStringLiteral("</head><body bgColor=") + QLatin1Char('#') + ColorToHex(Color(16448250)) +
            QLatin1Char('>'),
        QStringLiteral("<p><font color=\"#000000\" size=\"2\" face=\"Trebuchet MS, Helvetica, sans-serif\">"),
        text,
        QStringLiteral("</font></p></body></html>"),
    };
    return page.join(QLatin1Char('\n'));
}

void ShowHtmlText(ui::HtmlView& browser, const QString& text) {
    browser.setHtml(HelpPageHtml(text));
}

void HelpWindowClose(App& app) {
    app.helpForm.hide();
    app.flags.HelpShown = false;
}

} // namespace tv
