#pragma once
#include "platform/ui/Control.h"

namespace tv::ui {

// A read-only view of an HTML text (the help texts). The skin renders it without scripts and
// without loading anything from outside the program's resources.
class HtmlView : public Control {
public:
    HtmlView(QString name, Container* parent) : Control(ControlKind::HtmlView, std::move(name), parent) {}

    const QString& html() const { return html_; }
    void setHtml(const QString& html) { assign(html_, html); }
    void clear() { setHtml({}); }

private:
    QString html_;
};

} // namespace tv::ui
