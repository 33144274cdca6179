// "Update mosaic" reads "Cancel" while a run goes: a click on it, through the real push button of
// the composed program, cancels that run and never starts another, also when the run has ended
// between the press and the release.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "platform/qt/Skin.h"
#include "tests/support/ComposedProgram.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

enum class During { Nothing, Press, PressAndRelease };

struct Case {
    const char* name;
    During during;    // what of the second click arrives while the first run goes
    int runs;         // runs made in all
    bool cancelled;   // the first run was cancelled
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class CancelClick : public ComposedProgram, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        compose(200);
        app_->shell.StatusPanelsSized = false;
        MainWindow& f = app_->form1;
        f.PaperBox.setItemIndex(0); // A5 keeps the runs short
        f.PatternBox.select(KindIndex(Kind::SimpleSpheres));
        pump(100);
        button = skin_->widgetAs<QPushButton>(f.UpdateBtn);
        // The mesh stage runs after the button reads "Cancel"; the second click's events are put
        // in the queue there, for the run's own message pumping to deliver.
        auto& mesh = app_->creation.generators.createMesh[KindIndex(Kind::SimpleSpheres)];
        original = mesh;
        mesh = [this] {
            ++runs;
            if (runs == 1) {
                captionInRun = button->text();
                if (GetParam().during != During::Nothing) post(QEvent::MouseButtonPress, Qt::LeftButton);
                if (GetParam().during == During::PressAndRelease) post(QEvent::MouseButtonRelease, Qt::NoButton);
            }
            const bool made = original();
            if (runs == 1) cancelled = app_->flags.AbortRequested;
            return made;
        };
    }
    QMouseEvent* event(QEvent::Type type, Qt::MouseButtons held) const {
        const QPointF at(button->width() / 2.0, button->height() / 2.0);
        return new QMouseEvent(type, at, QPointF(button->mapToGlobal(at.toPoint())), Qt::LeftButton, held,
                               Qt::NoModifier);
    }
    void post(QEvent::Type type, Qt::MouseButtons held) { QCoreApplication::postEvent(button, event(type, held)); }
    void send(QEvent::Type type, Qt::MouseButtons held) {
        std::unique_ptr<QMouseEvent> e(event(type, held));
        QApplication::sendEvent(button, e.get());
    }

    QPushButton* button = nullptr;
    std::function<bool()> original;
    int runs = 0;
    bool cancelled = false;
    QString captionInRun;
};

TEST_P(CancelClick, ACancelClickCancelsAndNothingElse) {
    const Case& c = GetParam();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(app_->flags.PictureLoaded);
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton); // the first run, inside this click
    EXPECT_EQ(captionInRun, QStringLiteral("Cancel"));
    pump(50);
    // What of the second click is still to come arrives now, with the first run over.
    if (c.during == During::Nothing) send(QEvent::MouseButtonPress, Qt::LeftButton);
    if (c.during != During::PressAndRelease) send(QEvent::MouseButtonRelease, Qt::NoButton);
    pump(50);
    EXPECT_EQ(runs, c.runs) << c.name;
    EXPECT_EQ(cancelled, c.cancelled) << c.name;
    EXPECT_FALSE(app_->flags.Busy) << c.name;
    EXPECT_EQ(button->text(), QStringLiteral("Update mosaic")) << c.name;
    EXPECT_EQ(app_->form1.StatusBar.panelText(1), QStringLiteral(" Ready")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, CancelClick,
    ::testing::Values(Case{"pressed and let go during the run", During::PressAndRelease, 1, true},
                      Case{"pressed during the run, let go after it", During::Press, 1, false},
                      Case{"a click after the run starts the next one", During::Nothing, 2, false}),
    [](const ::testing::TestParamInfo<Case>& info) {
        return info.param.during == During::PressAndRelease ? std::string("DuringTheRun")
               : info.param.during == During::Press        ? std::string("PressedDuringTheRun")
                                                           : std::string("AfterTheRun");
    });

} // namespace
} // namespace tv::test
