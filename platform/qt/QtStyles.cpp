#include "platform/qt/QtStyles.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace tv::qt {

namespace {

QColor toQColor(Color c) {
    return QColor(c.red(), c.green(), c.blue());
}

QPalette paletteOf(const ui::StyleDef& s) {
    QPalette p;
    p.setColor(QPalette::Window, toQColor(s.window));
    p.setColor(QPalette::WindowText, toQColor(s.windowText));
    p.setColor(QPalette::Base, toQColor(s.base));
    p.setColor(QPalette::AlternateBase, toQColor(s.alternateBase));
    p.setColor(QPalette::Text, toQColor(s.text));
    p.setColor(QPalette::Button, toQColor(s.button));
    p.setColor(QPalette::ButtonText, toQColor(s.buttonText));
    p.setColor(QPalette::Highlight, toQColor(s.highlight));
    p.setColor(QPalette::HighlightedText, toQColor(s.highlightedText));
    p.setColor(QPalette::ToolTipBase, toQColor(s.base));
    p.setColor(QPalette::ToolTipText, toQColor(s.text));
    p.setColor(QPalette::PlaceholderText, toQColor(s.windowText).darker(140));
    p.setColor(QPalette::Disabled, QPalette::WindowText, toQColor(s.windowText).darker(170));
    p.setColor(QPalette::Disabled, QPalette::Text, toQColor(s.text).darker(170));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, toQColor(s.buttonText).darker(170));
    return p;
}

} // namespace

void InstallStyleHandler(ui::StyleRegistry& styles) {
    const QString systemStyle =
        QApplication::style() ? QApplication::style()->name() : QStringLiteral("fusion");
    const QPalette systemPalette = QApplication::palette();
    const QColor face = systemPalette.color(QPalette::Button);
    styles.setSystemButtonFace(Color::fromRgb(face.red(), face.green(), face.blue()));
    styles.onApplied = [systemStyle, systemPalette](const ui::StyleDef& style) {
        if (style.systemLook) {
            QApplication::setStyle(QStyleFactory::create(systemStyle));
            QApplication::setPalette(systemPalette);
            return;
        }
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(paletteOf(style));
    };
}

} // namespace tv::qt
