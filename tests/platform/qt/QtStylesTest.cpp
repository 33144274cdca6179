#include "platform/qt/QtStyles.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <memory>

namespace tv::qt {
namespace {

QImage iconAt(const QStyle& style, int side) {
    return style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
        .pixmap(side, side)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// The styles read the menu bar's extension icon themselves (no image plugin is asked); every
// style shows the very icon Qt's own style shows, at every size.
TEST(QtStyles, EveryStyleShowsQtsOwnMenuBarExtensionIcon) {
    const QString before = QApplication::style()->name();
    ui::StyleRegistry styles;
    InstallStyleHandler(styles);
    const struct {
        const char* style;
        const char* qtStyle; // nullptr: the style the program found
    } cases[] = {{ui::StyleRegistry::kSystemStyle, nullptr}, {"Onyx Blue", "Fusion"}, {"Graphite", "Fusion"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(styles.apply(QString::fromLatin1(c.style))) << c.style;
        const std::unique_ptr<QStyle> qt(QStyleFactory::create(c.qtStyle ? QString::fromLatin1(c.qtStyle) : before));
        ASSERT_TRUE(qt) << c.style;
        for (int side : {8, 16, 32}) {
            const QImage shown = iconAt(*QApplication::style(), side);
            ASSERT_FALSE(shown.isNull()) << c.style << ' ' << side;
            EXPECT_EQ(shown, iconAt(*qt, side)) << c.style << ' ' << side;
        }
    }
    QApplication::setStyle(QStyleFactory::create(before));
}

} // namespace
} // namespace tv::qt
