/*
 * Answers a resource request with an empty result unless isProgramResource accepts its URL, so the
 * base class is asked only for qrc URLs and scheme-less paths starting with a colon.
 */
#include "platform/qt/HtmlBrowser.h"

namespace tv::qt {

HtmlBrowser::HtmlBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
}

bool HtmlBrowser::isProgramResource(const QUrl& url) {
    return url.scheme() == QLatin1String("qrc") ||
           (url.scheme().isEmpty() && url.path().startsWith(QLatin1Char(':')));
}

QVariant HtmlBrowser::loadResource(int type, const QUrl& name) {
    if (!isProgramResource(name)) return {};
    return QTextBrowser::loadResource(type, name);
}

} // namespace tv::qt
