// The main window's status bar on the real Qt window (offscreen): the progress gauge lies over
// the progress panel, between the project name and the size estimate.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "core/TextKeys.h"
#include "shell/languages/LanguageIO.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Skin.h"
#include "tests/support/ComposedProgram.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

class StatusBar : public ComposedProgram {
protected:
    void SetUp() override { compose(100); }
    // Panel i's label, in the status bar's coordinates.
    QRect panel(int i) const {
        auto* bar = skin_->widgetAs<QStatusBar>(app_->form1.StatusBar);
        auto* label = bar->findChild<QLabel*>(QStringLiteral("StatusBarPanel%1").arg(i));
        return label ? QRect(label->mapTo(bar, QPoint(0, 0)), label->size()) : QRect();
    }
};

TEST_F(StatusBar, TheGaugeLiesOverTheProgressPanel) {
    MainWindow& f = app_->form1;
    f.GaugeBar.setVisible(true);
    f.GaugeBar.setProgress(40);
    pump(50);
    auto* bar = skin_->widgetAs<QStatusBar>(f.StatusBar);
    auto* gauge = skin_->widgetAs<QProgressBar>(f.GaugeBar);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(gauge, nullptr);
    ASSERT_TRUE(gauge->isVisible());
    const QRect progress = panel(3);
    ASSERT_TRUE(progress.isValid());
    ASSERT_GT(progress.width(), 100);
    const QRect shown(gauge->mapTo(bar, QPoint(0, 0)), gauge->size());
    EXPECT_TRUE(progress.contains(shown)) << "gauge " << shown.x() << ".." << shown.right() << ", panel 3 "
                                          << progress.x() << ".." << progress.right();
    EXPECT_GE(shown.width(), progress.width() - 4);
    EXPECT_GE(shown.height(), progress.height() - 4);
    // Between the project name and the size estimate, not after the date.
    EXPECT_GT(shown.x(), panel(2).right());
    EXPECT_LT(shown.right(), panel(4).x());
}

// In German, the status after switching to a pendulum kind (which draws its curve) is the German
// "Ready" of the language file.
TEST_F(StatusBar, TheReadyTextAfterAKindSwitchIsTheLanguagesOwn) {
    ASSERT_TRUE(LoadLanguage(*app_, QStringLiteral(TIRAVOX_SOURCE_DIR "/resources/Languages/Deutsch.lan")));
    const QString ready = QStringLiteral(" ") + app_->texts.variable(keys::Ready);
    ASSERT_EQ(ready, QStringLiteral(" Bereit"));
    MainWindow& f = app_->form1;
    for (Kind kind : {Kind::Harmonograph, Kind::Pantograph}) {
        f.StatusBar.setPanelText(1, QString());
        f.PatternBox.select(KindIndex(kind));
        pump(300);
        EXPECT_EQ(f.StatusBar.panelText(1), ready) << KindIndex(kind);
    }
}

} // namespace
} // namespace tv::test
