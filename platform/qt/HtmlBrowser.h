#pragma once
#include <QTextBrowser>

namespace tv::qt {

// A text browser for help texts: it runs no scripts (Qt's rich text has none), follows no links
// and loads nothing but the program's own resources (qrc), so a text cannot reach the network or
// the file system.
class HtmlBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

    static bool isProgramResource(const QUrl& url);
};

} // namespace tv::qt
