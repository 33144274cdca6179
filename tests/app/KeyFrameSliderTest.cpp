// A key frame shown from the list after the person worked the slider (a click on its track, then
// End), on the composed program's real widgets while each change runs a pattern: the slider shows
// the key frame's stored value and keeps it.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "platform/qt/Skin.h"
#include "platform/qt/bindings/MenuBinder.h"
#include "tests/support/ComposedProgram.h"
#include "tests/support/SliderHandle.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

class KeyFrameSlider : public ComposedProgram {
protected:
    void SetUp() override {
        compose(200);
        app_->shell.StatusPanelsSized = false;
    }
    // Events as the window system delivers them: queued, so that they arrive while the program's
    // own work lets messages run.
    static void postMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QCoreApplication::postEvent(w, new QMouseEvent(type, QPointF(at), QPointF(w->mapToGlobal(at)),
                                                       Qt::LeftButton, held, Qt::NoModifier));
    }
    static void postKey(QWidget* w, QEvent::Type type, int key) {
        QCoreApplication::postEvent(w, new QKeyEvent(type, key, Qt::NoModifier));
    }
    static QPoint rightOfHandle(QSlider* slider) {
        const QRect handle = sliderHandle(slider);
        return QPoint(handle.right() + 20, handle.center().y());
    }
};

TEST_F(KeyFrameSlider, ARowClickAfterTheSliderWasWorkedShowsTheRowsStoredValue) {
    MainWindow& f = app_->form1;
    ASSERT_TRUE(app_->flags.PictureLoaded);
    f.PaperBox.setItemIndex(0);
    f.MeshSpin.setValue(40);
    f.PatternBox.select(KindIndex(Kind::PinchAndBlow));
    f.CBAutomatic.setChecked(true);
    pump(50);
    for (int value : {0, -50, 30}) {
        f.TrackBarP1.setPosition(value);
        f.AddScriptBtn1.click();
    }
    ASSERT_EQ(f.PatList.items().size(), 3);

    auto* slider = skin_->widgetAs<QSlider>(f.TrackBarP1);
    ASSERT_NE(slider, nullptr);
    slider->window()->show();
    pump(50);
    const QPoint track = rightOfHandle(slider);
    ASSERT_LT(track.x(), slider->width());
    const int before = f.TrackBarP1.position();
    postMouse(slider, QEvent::MouseButtonPress, track, Qt::LeftButton);
    postMouse(slider, QEvent::MouseButtonRelease, track, Qt::NoButton);
    pump(1500); // the pattern the click asked for, and longer than a held track would wait
    EXPECT_EQ(f.TrackBarP1.position(), before + slider->pageStep()) << "one page for one click";
    postKey(slider, QEvent::KeyPress, Qt::Key_Home);
    postKey(slider, QEvent::KeyRelease, Qt::Key_Home);
    pump(800);
    EXPECT_EQ(f.TrackBarP1.position(), f.TrackBarP1.min());

    auto* rows = skin_->widgetAs<QTreeWidget>(f.PatList);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->topLevelItemCount(), 3);
    Q_EMIT rows->itemClicked(rows->topLevelItem(1), 0);
    pump(1000);
    EXPECT_EQ(f.TrackBarP1.position(), -50) << "the key frame's stored value";
    EXPECT_EQ(slider->value(), -50);
}

} // namespace
} // namespace tv::test
