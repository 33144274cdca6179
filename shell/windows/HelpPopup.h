#pragma once
#include <QString>

namespace tv {

class App;
namespace ui {
class HtmlView;
}

// The floating help window. There is one help window for the whole run (app.helpForm): showing
// help again reuses it instead of making a new window per request.

// Sets up and shows the help window for a text: caption "   " + caption, width w (+50 for a
// text over 250 characters, +200 over 500), height from the text's wrapped line count, at
// (left, top). Sets HelpShown. The caller then writes the text with ShowHtmlText.
void ShowHelpWindow(App& app, const QString& caption, const QString& text, int w, int h, int left, int top);

// Gives the shown help window a new caption and size for a new text (+50 over 250 characters,
// +150 over 500).
void UpdateHelpWindow(App& app, const QString& caption, const QString& text, int w, int h);

// Writes the text (which may hold HTML) into the viewer as a small page on a #FAFAFA background.
void ShowHtmlText(ui::HtmlView& browser, const QString& text);

// The help window's close event: hides it and clears HelpShown.
void HelpWindowClose(App& app);

// The page ShowHtmlText writes.
QString HelpPageHtml(const QString& text);

// Lines of the text word-wrapped to the width in the application's font (each line break of
// the text starts a line; an empty text is one line).
int WrappedLineCount(const QString& text, int width);

} // namespace tv
