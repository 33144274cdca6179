// The update window of the composed program, on real Qt windows.
#include "platform/qt/FormWindow.h"
#include "tests/support/ComposedProgram.h"
#include "tests/support/LocalHttpServer.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

class UpdateWindow : public ComposedProgram {};

// Whatever the page holds, the window keeps to the screen: long values are cut for showing.
TEST_F(UpdateWindow, AHugeProductNameKeepsTheWindowOnTheScreen) {
    LocalHttpServer server;
    ASSERT_TRUE(server.listening());
    const QString product(900 * 1024, QChar('P'));
    server.set("/u.htm", {200, QStringLiteral("<mxProduct>%1</mxProduct><mxVersion>9.0</mxVersion>"
                                              "<mxClientSideName>t.bin</mxClientSideName>")
                                   .arg(product)
                                   .toUtf8()});
    compose(200);
    app_->update.UpdatePageAddress = server.url("/u.htm");
    app_->form1.Checkforupdate1.click();
    for (int i = 0; i < 500 && app_->update.client->busy(); ++i) pump(10);
    pump(100);
    ASSERT_FALSE(app_->update.client->busy());
    ASSERT_TRUE(app_->form2.DownBtn.enabled()); // the newer version was read
    qt::FormWindow* window = skin_->window(app_->form2);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_LE(window->frameGeometry().width(), screen.width());
    EXPECT_LE(window->sizeHint().width(), screen.width());
    const auto* label = window->findChild<QLabel*>(QStringLiteral("W1Lbl"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("PPPP")));
    EXPECT_LE(label->text().size(), 60);
}

} // namespace
} // namespace tv::test
