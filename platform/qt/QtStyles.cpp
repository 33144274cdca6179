#include "platform/qt/QtStyles.h"
#include "platform/io/PictureFiles.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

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

// A style with the menu bar's extension icon read by Qt's own PNG reader. Qt's styles read it
// through a reader that may detect the format, which loads every image plugin (and the libraries
// they need) to ask it first: every menu bar asks for the icon as it is made, so that was the
// longest single step of building the main window at start.
class DirectIconStyle : public QProxyStyle {
public:
    explicit DirectIconStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        if (icon != SP_ToolBarHorizontalExtensionButton || rightToLeft)
            return QProxyStyle::standardIcon(icon, option, widget);
        QIcon out;
        for (int side : {8, 16, 32}) {
            const QImage image = io::readOwnPicture(
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png").arg(side), "png");
            if (!image.isNull()) out.addPixmap(QPixmap::fromImage(image));
        }
        return out.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : out;
    }
};

QStyle* styleNamed(const QString& name) {
    return new DirectIconStyle(QStyleFactory::create(name));
}

// The name of the style in use, below the proxy.
QString styleName(const QStyle* style) {
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) style = proxy->baseStyle();
    return style ? style->name() : QStringLiteral("fusion");
}

} // namespace

void InstallStyleHandler(ui::StyleRegistry& styles) {
    const QString systemStyle = styleName(QApplication::style());
    const QPalette systemPalette = QApplication::palette();
    const QColor face = systemPalette.color(QPalette::Button);
    styles.setSystemButtonFace(Color::fromRgb(face.red(), face.green(), face.blue()));
    // The windows built from here on take the proxy too, before any style is applied.
    if (!dynamic_cast<const DirectIconStyle*>(QApplication::style())) QApplication::setStyle(styleNamed(systemStyle));
    styles.onApplied = [systemStyle, systemPalette](const ui::StyleDef& style) {
        if (style.systemLook) {
            QApplication::setStyle(styleNamed(systemStyle));
            QApplication::setPalette(systemPalette);
            return;
        }
        QApplication::setStyle(styleNamed(QStringLiteral("Fusion")));
        QApplication::setPalette(paletteOf(style));
    };
}

} // namespace tv::qt
