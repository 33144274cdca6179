// The Qt skin keeps control models and widgets in step, both ways, without running a handler
// twice for one change.
#include "platform/qt/FormWindow.h"
#include "platform/qt/HtmlBrowser.h"
#include "platform/qt/Skin.h"
#include "platform/ui/Controls.h"
#include "tests/support/ScriptedDialogHost.h"
#include "tests/support/SliderHandle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QElapsedTimer>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace tv;
using namespace tv::ui;

namespace {

// Builds a form of control models, lets a skin make Qt widgets for them, then drives either side
// and checks that the other follows. Changes made in code go through the models' setters; a
// person's go through the widgets, as mouse and key events or as calls such as click and
// triggerAction. Handlers on the models count their runs, so a change echoed back between the two
// sides shows as a count too high. The slider tests add a fixture that runs the event loop for
// timed paging, and the colour box test gives the skin a scripted dialog host.
void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held = Qt::LeftButton) {
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Sends the press alone, so for the widget the key stays down. A test that needs the key let go
// must send the release itself.
void sendKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Members are built in this order and destroyed in reverse, and each control is handed its parent
// on construction. A container therefore has to stand above the controls placed in it.
struct Window : Form {
    Window() : Form("Window", "Test window") {}
    GroupBox group{"Group", this, "Settings"};
    Label barLabel{"BarLabel", &group, "Size"};
    // Starts at 5 in a range of 0 to 20; the drag, step and End key tests count from these
    // numbers.
    TrackBar bar{"Bar", &group, 0, 20, 5};
    CheckBox check{"Check", &group};
    RadioButton radioA{"RadioA", &group};
    RadioButton radioB{"RadioB", &group};
    ComboBox combo{"Combo", &group, {"one", "two", "three"}, 0};
    SpinEdit spin{"Spin", &group};
    // Range 0 to 10, value 1.5, step 0.5, one decimal: a step up gives 2.0, and 99 ends at 10.
    FloatSpinEdit real{"Real", &group, 0, 10, 1.5, 0.5, 1};
    Edit edit{"Edit", &group};
    Button button{"Button", &group, "Go"};
    PageControl pages{"Pages", this};
    TabSheet pageA{"PageA", &pages, "First"};
    Memo memo{"Memo", &pageA};
    TabSheet pageB{"PageB", &pages, "Second"};
    ListBox list{"List", &pageB, {"a", "b"}};
    HtmlView html{"Html", &pageB};
    StatusBar status{"Status", this, 2};
    Gauge gauge{"Gauge", this};
};

class SkinControls : public ::testing::Test {
protected:
    AppService service; // outlives the skin that answers for it
    // Stands before the skin, so the skin is destroyed first, while the models it shows still
    // exist.
    Window w;
    qt::Skin skin;
    // Processing the pending events lets the shown window lay itself out, so the widgets have
    // their real sizes before a test reads geometry or aims the mouse.
    void SetUp() override {
        skin.addForm(w);
        w.show();
        QCoreApplication::processEvents();
    }
    // Asks the skin for a control's widget as type W and records a failure with the control's name
    // when the answer is null. EXPECT is used because ASSERT leaves the function without a value,
    // which does not compile in one that returns a pointer.
    template <typename W> W* widget(const Control& c) {
        W* result = skin.widgetAs<W>(c);
        EXPECT_NE(result, nullptr) << c.name().toStdString();
        return result;
    }
};

TEST_F(SkinControls, WidgetsCarryTheControlNamesAndCaptions) {
    QWidget* window = skin.window(w);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Test window");
    // Searching by object name and asking the skin must lead to the same slider, so the object
    // name has to be the control's name.
    EXPECT_EQ(window->findChild<QSlider*>("Bar"), widget<QSlider>(w.bar));
    EXPECT_EQ(widget<QGroupBox>(w.group)->title(), "Settings");
    EXPECT_EQ(widget<QPushButton>(w.button)->text(), "Go");
    EXPECT_EQ(widget<QTabWidget>(w.pages)->tabText(1), "Second");
    EXPECT_NE(window->findChild<QTabWidget*>("Pages"), nullptr);
}

// The help spot is drawn over the place where the mouse finds it (x 10 to 30, y 0 to 20), as
// the tabs draw their marker, and the caption moves clear of it.
TEST_F(SkinControls, AGroupBoxDrawsItsHelpSpotBeforeTheCaption) {
    auto* group = widget<QGroupBox>(w.group);
    // This picture serves twice: for the pixels inside the spot now, and for the whole box once
    // the spot is off again.
    const QImage plain = group->grab().toImage();
    w.group.setHelpSpot(true);
    QCoreApplication::processEvents();
    const QImage spotted = group->grab().toImage();
    // The pictures are compared at equal coordinates, so the test stops here if the spot changed
    // the size of the box.
    ASSERT_EQ(spotted.size(), plain.size());
    int changedInSpot = 0;
    // Both ends count, so the square has 21 x 21 = 441 pixels. More than 40 changed ones prove
    // that something was drawn there and leave its exact look open.
    for (int y = 0; y <= 20; ++y)
        for (int x = 10; x <= 30; ++x)
            changedInSpot += spotted.pixel(x, y) != plain.pixel(x, y);
    EXPECT_GT(changedInSpot, 40);
    // Blanks before the caption keep its text out of the spot.
    const qsizetype blanks = group->title().size() - qsizetype(QStringLiteral("Settings").size());
    EXPECT_TRUE(group->title().endsWith("Settings"));
    EXPECT_EQ(group->title().left(blanks).trimmed(), QString());
    // The blanks must be at least as wide as the spot, 30 - 10 = 20 pixels. With a blank 4 pixels
    // wide that takes five of them.
    EXPECT_GE(blanks * group->fontMetrics().horizontalAdvance(' '), 20);

    w.group.setHelpSpot(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(group->title(), "Settings");
    EXPECT_EQ(group->grab().toImage(), plain);
}

TEST_F(SkinControls, CommonPropertiesFollowTheModel) {
    auto* check = widget<QCheckBox>(w.check);
    w.check.setCaption("Shade");
    w.check.setHint("Shades the cells");
    w.check.setCursor(Cursor::HandPoint);
    w.check.setEnabled(false);
    // No events are processed between the setters and these checks: the widget has to be up to
    // date as soon as a setter returns.
    EXPECT_EQ(check->text(), "Shade");
    EXPECT_EQ(check->toolTip(), "Shades the cells");
    EXPECT_EQ(check->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(check->isEnabled());
    w.check.setVisible(false);
    // isHidden reads the widget's own state. isVisible would also depend on whether its parents
    // are showing.
    EXPECT_TRUE(check->isHidden());
    w.check.setVisible(true);
    EXPECT_FALSE(check->isHidden());
    w.group.setEnabled(false);
    EXPECT_FALSE(widget<QSlider>(w.bar)->isEnabled()); // a disabled container disables its controls
}

TEST_F(SkinControls, TrackBarDragRunsOnChangePerStepAndOnLastChangeOnRelease) {
    auto* slider = widget<QSlider>(w.bar);
    int changes = 0, last = 0;
    w.bar.OnChange = [&](Control&) { ++changes; };
    w.bar.OnLastChange = [&](Control&) { ++last; };
    // Holding the slider down is what makes this a drag: OnLastChange has to wait until it is let
    // go. The move from 5 to 8 passes three values but is one new position, so it counts as one
    // change.
    slider->setSliderDown(true);
    slider->setSliderPosition(8);
    EXPECT_EQ(w.bar.position(), 8);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(last, 0);
    slider->setSliderPosition(9);
    slider->setSliderDown(false);
    EXPECT_EQ(w.bar.position(), 9);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(last, 1);
}

TEST_F(SkinControls, TrackBarStepIsOneCompleteUserChange) {
    auto* slider = widget<QSlider>(w.bar);
    int changes = 0, last = 0;
    w.bar.OnChange = [&](Control&) { ++changes; };
    w.bar.OnLastChange = [&](Control&) { ++last; };
    // A step action has no press that could be let go of, so both handlers run at once: 5 becomes
    // 6 with one change and one last change.
    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w.bar.position(), 6);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(last, 1);
    sendKey(slider, Qt::Key_End);
    EXPECT_EQ(w.bar.position(), 20);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(last, 1); // the key is still down
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(slider, &release);
    EXPECT_EQ(last, 2);
    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd); // already at the end
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(last, 2);
}

// What a person does to a slider, through its widget: each new position runs OnChange once, and
// letting go of the mouse or the key runs OnLastChange once, as a track bar does.
class SkinTrackBar : public SkinControls {
public:
    QSlider* slider = nullptr;
    int changes = 0, last = 0;
    // The base set-up comes first because it makes the widget. The handlers are set last, so the
    // moves of range and position made here are not counted.
    void SetUp() override {
        SkinControls::SetUp();
        w.bar.setRange(0, 100); // a page is 10
        w.bar.setPosition(50);
        slider = widget<QSlider>(w.bar);
        w.bar.OnChange = [this](Control&) { ++changes; };
        w.bar.OnLastChange = [this](Control&) { ++last; };
    }
    // A point on the track beside the handle: dx > 0 right of it, < 0 left of it.
    QPoint besideHandle(int dx) const {
        // The handle moves with the value, so its place is read anew on each call. With dx = 20
        // the point lies 20 pixels past the handle's last column, with -20 as far before its
        // first.
        const QRect handle = tv::test::sliderHandle(slider);
        return QPoint(dx > 0 ? handle.right() + dx : handle.left() + dx, handle.center().y());
    }
    // A position set in code runs OnChange as well, so that count is cleared afterwards.
    // OnLastChange does not run for it, so last needs no reset.
    void moveByCode(int position) {
        w.bar.setPosition(position);
        changes = 0;
    }
    // The release is sent with no button held, since Qt gives the buttons as they are after the
    // event.
    void click(QPoint at) {
        sendMouse(slider, QEvent::MouseButtonPress, at);
        sendMouse(slider, QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // repeat sets the event's auto-repeat flag, which is how the releases sent while a key is held
    // differ from the one that lets it go.
    void key(QEvent::Type type, int k, bool repeat = false) {
        QKeyEvent event(type, k, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(slider, &event);
    }
    void keyClick(int k) {
        key(QEvent::KeyPress, k);
        key(QEvent::KeyRelease, k);
    }
    // Keeps the event loop running for ms milliseconds of real time, so that timers fall due and
    // posted events arrive. One processEvents call would return as soon as nothing is pending,
    // long before a repeat timer fires. The 5 limits how long a single call may go on handling
    // events.
    static void pump(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

TEST_F(SkinTrackBar, EveryStepIsOneChangeAndEveryLettingGoOneLastChange) {
    // act does to the slider what a person would; the numbers after it are the position and the
    // runs of OnChange and OnLastChange expected afterwards.
    struct Case {
        const char* name;
        std::function<void(SkinTrackBar&)> act;
        int position, changes, last;
    };
    const Case cases[] = {
        {"a click on the track right of the handle pages up",
         [](SkinTrackBar& t) { t.click(t.besideHandle(20)); }, 60, 1, 1},
        {"a click on the track left of the handle pages down",
         [](SkinTrackBar& t) { t.click(t.besideHandle(-20)); }, 40, 1, 1},
        {"Home", [](SkinTrackBar& t) { t.keyClick(Qt::Key_Home); }, 0, 1, 1},
        {"End", [](SkinTrackBar& t) { t.keyClick(Qt::Key_End); }, 100, 1, 1},
        {"PageUp", [](SkinTrackBar& t) { t.keyClick(Qt::Key_PageUp); }, 60, 1, 1},
        {"a key held down repeats its step, one last change at its release",
         [](SkinTrackBar& t) {
             // The window system repeats a held key as presses and releases marked as repeats.
             t.key(QEvent::KeyPress, Qt::Key_Right);
             // The first press moves 50 to 51 and the two repeats go on to 52 and 53, which makes
             // three changes. The releases marked as repeats must not count as letting go.
             for (int i = 0; i < 2; ++i) {
                 t.key(QEvent::KeyRelease, Qt::Key_Right, true);
                 t.key(QEvent::KeyPress, Qt::Key_Right, true);
             }
             // The one release without the repeat mark ends the change, so OnLastChange runs once
             // for all three steps.
             t.key(QEvent::KeyRelease, Qt::Key_Right);
         },
         53, 3, 1},
        {"a key that cannot move the slider changes nothing",
         [](SkinTrackBar& t) {
             // From 100 the End key has nowhere to go. moveByCode has cleared the count of the
             // move up to 100, so both handlers must stay at 0.
             t.moveByCode(100);
             t.keyClick(Qt::Key_End);
         },
         100, 0, 0},
    };
    for (const Case& c : cases) {
        // Every case starts from 50, wherever the one before it ended. The counters are cleared
        // after this move because the move itself may run OnChange.
        w.bar.setPosition(50);
        changes = last = 0;
        c.act(*this);
        // Events still waiting after the act are handled before the counts are read, so a late
        // second run would be noticed.
        pump(20);
        EXPECT_EQ(w.bar.position(), c.position) << c.name;
        EXPECT_EQ(slider->value(), c.position) << c.name;
        EXPECT_EQ(changes, c.changes) << c.name;
        EXPECT_EQ(last, c.last) << c.name;
    }
}

TEST_F(SkinTrackBar, HeldOnTheTrackItPagesTowardsThePointerAndEndsOnce) {
    // Adding the slider's full width to the handle's edge leaves the widget, so the next line
    // pulls the point back in. In a slider 200 pixels wide x becomes 198, the last column but one.
    const QPoint at = besideHandle(slider->width()); // far right
    const QPoint pointer(std::min(at.x(), slider->width() - 2), at.y());
    sendMouse(slider, QEvent::MouseButtonPress, pointer);
    EXPECT_EQ(w.bar.position(), 60);
    pump(900); // the repeat starts after half a second
    // The press alone gave 60. A position above 70 needs at least two more pages of 10, so the
    // paging really repeats while the button is held.
    EXPECT_GT(w.bar.position(), 70);
    EXPECT_EQ(last, 0) << "still held";
    sendMouse(slider, QEvent::MouseButtonRelease, pointer, Qt::NoButton);
    const int released = w.bar.position();
    // How many pages fit into the wait depends on the timer, so the expected count comes from the
    // final position: a release at 90 means (90 - 50) / 10 = 4 changes.
    EXPECT_EQ(changes, (released - 50) / 10);
    EXPECT_EQ(last, 1);
    pump(300);
    EXPECT_EQ(w.bar.position(), released) << "no paging after the release";
}

// A handler that runs long work and lets messages run (pattern creation does) while the person
// lets go: the click ends there, and a value set afterwards by code (a key frame shown) stays.
TEST_F(SkinTrackBar, AReleaseDuringALongHandlerEndsTheClick) {
    // Only the first run posts the release and waits. Should paging go on during the wait, the
    // handler is entered again, counts that run and returns at once, so the extra change shows in
    // the total.
    bool first = true;
    w.bar.OnChange = [&](Control&) {
        ++changes;
        if (!first) return;
        first = false;
        // Posted and not sent: the release stays in the queue until the pump below delivers it,
        // while the press is still being handled. Qt takes over a posted event and deletes it, so
        // it has to be made with new.
        QCoreApplication::postEvent(slider, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(besideHandle(20)),
                                                            QPointF(slider->mapToGlobal(besideHandle(20))),
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        // This outlasts the half second before paging repeats. If the slider still took the button
        // as held, it would page on from 60 within this time.
        pump(700);
    };
    sendMouse(slider, QEvent::MouseButtonPress, besideHandle(20));
    pump(700);
    EXPECT_EQ(w.bar.position(), 60);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(last, 1);
    w.bar.setPosition(25); // a key-frame row shows its stored value
    // Again longer than the delay before a repeat, so a paging timer left over from the click
    // would move the 25 set in code or run OnLastChange a second time.
    pump(800);
    EXPECT_EQ(w.bar.position(), 25);
    EXPECT_EQ(slider->value(), 25);
    EXPECT_EQ(last, 1);
}

TEST_F(SkinControls, TrackBarCodeChangeShowsWithoutRunningTheHandlerAgain) {
    auto* slider = widget<QSlider>(w.bar);
    int changes = 0, last = 0;
    w.bar.OnChange = [&](Control&) { ++changes; };
    w.bar.OnLastChange = [&](Control&) { ++last; };
    w.bar.setPosition(12);
    EXPECT_EQ(slider->value(), 12);
    EXPECT_EQ(changes, 1); // the model's own run, none from the widget
    EXPECT_EQ(last, 0);
    // The position 12 lies outside 50 to 80, so the model moves it to 50. That is a change of
    // position and runs OnChange a second time, though only the range was set.
    w.bar.setRange(50, 80);
    EXPECT_EQ(slider->minimum(), 50);
    EXPECT_EQ(slider->maximum(), 80);
    EXPECT_EQ(slider->value(), 50);
    EXPECT_EQ(changes, 2);
}

TEST_F(SkinControls, TrackBarLabelsShowOnlyWithACaption) {
    QWidget* window = skin.window(w);
    // The skin adds these two labels to the track bar itself and names them after the control: Bar
    // with Caption or Value behind it. The form's own BarLabel is a control apart from them.
    auto* caption = window->findChild<QLabel*>("BarCaption");
    auto* value = window->findChild<QLabel*>("BarValue");
    ASSERT_TRUE(caption && value);
    EXPECT_TRUE(caption->isHidden());
    EXPECT_TRUE(value->isHidden());
    w.bar.setCaption("Density");
    w.bar.setPosition(7);
    EXPECT_FALSE(caption->isHidden());
    EXPECT_EQ(caption->text(), "Density");
    EXPECT_EQ(value->text(), "7");
}

TEST_F(SkinControls, CheckBoxClickRunsOnClickOnce) {
    auto* box = widget<QCheckBox>(w.check);
    int clicks = 0;
    w.check.OnClick = [&](Control&) { ++clicks; };
    box->click();
    EXPECT_TRUE(w.check.checked());
    EXPECT_EQ(clicks, 1);
    // A check box runs OnClick for a change made in code too, so the count goes from 1 to 2. A 3
    // would mean that the widget had reported the change back.
    w.check.setChecked(false);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(clicks, 2);
}

TEST_F(SkinControls, RadioButtonsFollowTheModelsGroup) {
    auto* a = widget<QRadioButton>(w.radioA);
    auto* b = widget<QRadioButton>(w.radioB);
    int clicks = 0;
    w.radioA.OnClick = [&](Control&) { ++clicks; };
    a->click();
    EXPECT_TRUE(w.radioA.checked());
    EXPECT_EQ(clicks, 1);
    a->click(); // a checked radio button stays checked and runs nothing
    EXPECT_TRUE(a->isChecked());
    EXPECT_EQ(clicks, 1);
    b->click();
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    // Qt refuses to uncheck the checked button of an exclusive group, so buttons left to that rule
    // would keep b checked here. The model's state has to win.
    w.radioB.setChecked(false); // none checked is allowed
    EXPECT_FALSE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
}

TEST_F(SkinControls, ComboBoxRunsOnChangeOnlyForTheUsersChoice) {
    auto* combo = widget<QComboBox>(w.combo);
    int changes = 0;
    w.combo.OnChange = [&](Control&) { ++changes; };
    w.combo.setItemIndex(2);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(changes, 0);
    // The Up key goes through the widget's own key handling, so the move from 2 to 1 is the user's
    // choice and runs the handler.
    sendKey(combo, Qt::Key_Up);
    EXPECT_EQ(w.combo.itemIndex(), 1);
    EXPECT_EQ(changes, 1);
    // Qt makes the first item current when an empty combo box is filled. The widget must show no
    // choice (-1) instead, and neither refilling it nor dropping the old choice may run OnChange.
    w.combo.setItems({"x", "y"});
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "y");
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(changes, 1);
}

TEST_F(SkinControls, PageControlRunsOnChangeOnlyForTheUsersTab) {
    auto* tabs = widget<QTabWidget>(w.pages);
    int changes = 0;
    w.pages.OnChange = [&](Control&) { ++changes; };
    w.pages.setActivePageIndex(1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(changes, 0);
    tabs->tabBar()->setCurrentIndex(0); // as a click on the tab does
    EXPECT_EQ(w.pages.activePageIndex(), 0);
    EXPECT_EQ(changes, 1);
    // The handler refuses the change through its allow argument. The change began at the tab bar,
    // so the widget has to be set back to the model's page, and that step must not count as
    // another change.
    w.pages.OnChanging = [](Control&, bool& allow) { allow = false; };
    tabs->tabBar()->setCurrentIndex(1);
    EXPECT_EQ(w.pages.activePageIndex(), 0);
    EXPECT_EQ(tabs->currentIndex(), 0); // the refused tab does not stay
    EXPECT_EQ(changes, 1);
    w.pageB.setTabVisible(false);
    EXPECT_FALSE(tabs->isTabVisible(1));
    w.pageB.setCaption("Other");
    EXPECT_EQ(tabs->tabText(1), "Other");
    EXPECT_EQ(changes, 1);
}

TEST_F(SkinControls, TypedValuesReachTheModelOnce) {
    int spins = 0, reals = 0, edits = 0, memos = 0;
    w.spin.OnChange = [&](Control&) { ++spins; };
    w.real.OnChange = [&](Control&) { ++reals; };
    w.edit.OnChange = [&](Control&) { ++edits; };
    w.memo.OnChange = [&](Control&) { ++memos; };

    auto* spin = widget<QSpinBox>(w.spin);
    // setValue on the widget stands for the typed number, so the value has to travel from the
    // widget to the model.
    spin->setValue(-123456); // min = max = 0: no limits
    EXPECT_EQ(w.spin.value(), -123456);
    EXPECT_EQ(spins, 1);
    auto* real = widget<QDoubleSpinBox>(w.real);
    EXPECT_EQ(real->decimals(), 1);
    real->stepBy(1);
    EXPECT_DOUBLE_EQ(w.real.value(), 2.0);
    EXPECT_EQ(reals, 1);
    real->setValue(99); // clamped to the range
    EXPECT_DOUBLE_EQ(w.real.value(), 10.0);

    auto* edit = widget<QLineEdit>(w.edit);
    // The line edit inserts the text the event carries, the last argument, and not the key code;
    // without it nothing would be typed.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QApplication::sendEvent(edit, &typed);
    EXPECT_EQ(w.edit.text(), "b");
    EXPECT_EQ(edits, 1);
    // Text set in code runs OnChange once as well, so the count becomes 2; an echo from the line
    // edit would make it 3.
    w.edit.setText("code");
    EXPECT_EQ(edit->text(), "code");
    EXPECT_EQ(edits, 2);

    auto* memo = widget<QPlainTextEdit>(w.memo);
    w.memo.setLines({"first", "second"});
    EXPECT_EQ(memo->toPlainText(), "first\nsecond");
    EXPECT_EQ(memos, 1);
    // appendPlainText starts a new paragraph, so the text becomes a third line of its own in the
    // model, and the whole append is one change.
    memo->appendPlainText("third");
    EXPECT_EQ(w.memo.lines(), QStringList({"first", "second", "third"}));
    EXPECT_EQ(memos, 2);
}

TEST_F(SkinControls, ButtonAndListClicks) {
    int clicks = 0, picks = 0;
    w.button.OnClick = [&](Control&) { ++clicks; };
    w.list.OnClick = [&](Control&) { ++picks; };
    widget<QPushButton>(w.button)->click();
    EXPECT_EQ(clicks, 1);
    w.button.setEnabled(false);
    // This click is made on the model and not on the widget: a disabled control must run nothing
    // from that side either.
    w.button.click();
    EXPECT_EQ(clicks, 1);
    // The model's down state shows as the widget's checked state, which lasts. Qt's own isDown
    // tells only whether the button is being pressed.
    w.button.setDown(true);
    EXPECT_TRUE(widget<QPushButton>(w.button)->isChecked());

    auto* list = widget<QListWidget>(w.list);
    w.list.setItemIndex(1);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(picks, 0);
    list->setCurrentRow(0); // as the user's click or arrow key does
    EXPECT_EQ(w.list.itemIndex(), 0);
    EXPECT_EQ(picks, 1);
}

TEST_F(SkinControls, StatusBarPanelsAndGaugeOfTheWindow) {
    auto* window = skin.window(w);
    // At 900 pixels the window leaves the longest text its room, so the widths checked below come
    // from the panel's rule and not from a lack of space.
    window->resize(900, 300);
    w.status.setPanelWidth(0, 120);
    auto* panel = window->findChild<QLabel*>("StatusPanel0");
    ASSERT_NE(panel, nullptr);
    // A panel takes the width its text needs, its own width where it needs less; a panel without
    // text only shrinks, so the program's sizing of the progress panel never widens the window.
    for (const char* text : {" Ready", " Memory: 21622 MB of 31988 MB free", ""}) {
        w.status.setPanelText(0, text);
        QCoreApplication::processEvents();
        EXPECT_EQ(panel->text(), text);
        // Measured in the panel's own font, so the checks do not depend on which font is
        // installed. Text that needs less than 120 must leave the panel at 120 or below. The empty
        // text needs 0, so it goes through both conditions below and must also leave no minimum
        // width.
        const int needed = panel->fontMetrics().horizontalAdvance(QString::fromLatin1(text));
        EXPECT_GE(panel->width(), needed) << text;
        EXPECT_GE(panel->maximumWidth(), 120) << text;
        if (needed < 120) {
            EXPECT_LE(panel->width(), 120) << text;
        }
        if (needed == 0) {
            EXPECT_EQ(panel->minimumWidth(), 0);
        }
    }
    EXPECT_EQ(window->statusBar(), widget<QStatusBar>(w.status));
    // In the model the gauge belongs to the form and stands beside the status bar; its widget has
    // to end up inside the bar.
    auto* gauge = widget<QProgressBar>(w.gauge);
    EXPECT_EQ(gauge->parentWidget(), window->statusBar()); // joined the status bar
    w.gauge.setMaxValue(200);
    w.gauge.setProgress(50);
    EXPECT_EQ(gauge->maximum(), 200);
    EXPECT_EQ(gauge->value(), 50);
}

TEST_F(SkinControls, LaidOutSizeIsReportedToTheModel) {
    auto* group = widget<QGroupBox>(w.group);
    // The form sets no size for the group. What the model holds comes from the layout of the
    // widget, reported back while the fixture showed the window.
    EXPECT_GT(w.group.width(), 0);
    EXPECT_EQ(w.group.width(), group->width());
    EXPECT_EQ(w.group.height(), group->height());
}

TEST_F(SkinControls, MouseEventsGoToTheControlUnderTheMouseOnly) {
    auto* group = widget<QGroupBox>(w.group);
    auto* label = skin.widgetAs<QLabel>(w.barLabel);
    ASSERT_NE(label, nullptr);
    std::vector<QString> downs;
    MouseEvent lastGroup;
    w.group.OnMouseDown = [&](Control& c, const MouseEvent& e) {
        downs.push_back(c.name());
        lastGroup = e;
    };
    w.barLabel.OnMouseDown = [&](Control& c, const MouseEvent&) { downs.push_back(c.name()); };
    int moves = 0, ups = 0;
    w.group.OnMouseMove = [&](Control&, const MouseEvent&) { ++moves; };
    w.group.OnMouseUp = [&](Control&, const MouseEvent&) { ++ups; };

    sendMouse(group, QEvent::MouseButtonPress, QPoint(15, 5));
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], "Group");
    // The event was sent in the group box's own coordinates, so the point has to arrive unchanged.
    EXPECT_EQ(lastGroup.x, 15);
    EXPECT_EQ(lastGroup.y, 5);
    sendMouse(group, QEvent::MouseMove, QPoint(20, 6));
    sendMouse(group, QEvent::MouseButtonRelease, QPoint(20, 6), Qt::NoButton);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(ups, 1);

    // A label ignores the press and Qt hands it on to the group box; the group box hears nothing.
    sendMouse(label, QEvent::MouseButtonPress, QPoint(2, 2));
    sendMouse(label, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::NoButton);
    // One press on the group and one on the label make 2. Had the press been reported again by the
    // group box, a third name would stand here.
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[1], "BarLabel");
    EXPECT_EQ(ups, 1);
}

TEST_F(SkinControls, PageControlHearsTheMouseOverItsTabsInItsOwnCoordinates) {
    auto* tabs = widget<QTabWidget>(w.pages);
    QTabBar* bar = tabs->tabBar();
    MouseEvent seen;
    int downs = 0;
    w.pages.OnMouseDown = [&](Control&, const MouseEvent& e) {
        ++downs;
        seen = e;
    };
    QPoint inBar = bar->tabRect(0).center();
    sendMouse(bar, QEvent::MouseButtonPress, inBar);
    sendMouse(bar, QEvent::MouseButtonRelease, inBar, Qt::NoButton);
    EXPECT_EQ(downs, 1);
    // The mouse event belongs to the tab bar, a child of the tab widget, but the page control
    // counts from the tab widget's corner. With the bar at (4, 0), a press at (30, 12) in it must
    // be reported as (34, 12).
    QPoint expected = bar->mapTo(tabs, inBar);
    EXPECT_EQ(seen.x, expected.x());
    EXPECT_EQ(seen.y, expected.y());
}

TEST_F(SkinControls, TabRectanglesAndMarkersOfThePageControl) {
    auto* tabs = widget<QTabWidget>(w.pages);
    // Qt gives a tab's rectangle in the tab bar's coordinates, so it is moved by the bar's place
    // in the tab widget before the model's answer is compared with it.
    QRect expected = tabs->tabBar()->tabRect(1).translated(tabs->tabBar()->mapTo(tabs, QPoint(0, 0)));
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(w.pages.tabRect(1), expected);
    // There are only two pages, so index 7 must give an empty rectangle.
    EXPECT_TRUE(w.pages.tabRect(7).isEmpty());
    w.pageB.setImageIndex(9);
    EXPECT_FALSE(tabs->tabIcon(1).isNull());
    // An index of -1 means no image and takes the icon off the tab again.
    w.pageB.setImageIndex(-1);
    EXPECT_TRUE(tabs->tabIcon(1).isNull());
}

TEST_F(SkinControls, ScreenOriginAndColourOfAControl) {
    {
        qt::Skin other;
        other.installServices(service);
    } // a skin that goes takes its answer with it
    // No skin answers at this point, so the service falls back on the control's own left and top.
    // After the next call the answer is the widget's real place on the screen.
    EXPECT_EQ(service.screenOrigin(w.group), QPoint(w.left(), w.top()));
    skin.installServices(service);
    auto* group = widget<QGroupBox>(w.group);
    EXPECT_EQ(service.screenOrigin(w.group), group->mapToGlobal(QPoint(0, 0)));
    w.group.setColor(Color::fromRgb(250, 250, 250));
    // Qt fills a plain child widget's background only with this flag on, so the colour in the
    // palette alone would not show.
    EXPECT_TRUE(group->autoFillBackground());
    EXPECT_EQ(group->palette().color(group->backgroundRole()), QColor(250, 250, 250));
}

TEST_F(SkinControls, HtmlViewShowsItsTextAndLoadsNothingFromOutside) {
    auto* browser = widget<qt::HtmlBrowser>(w.html);
    w.html.setHtml("<p>Help <b>text</b></p><img src=\"http://example.com/track.png\">");
    EXPECT_TRUE(browser->toPlainText().contains("Help text"));
    // With both off, a click on a link does not make the browser open the target by itself or pass
    // it to the desktop.
    EXPECT_FALSE(browser->openLinks());
    EXPECT_FALSE(browser->openExternalLinks());
    // The list has web and ftp addresses, a local file as a URL and as a plain path, and a
    // relative name. An invalid result means that nothing was loaded.
    for (const char* url : {"http://example.com/a.png", "https://example.com/a.png", "file:///etc/hostname",
                            "/etc/hostname", "track.png", "ftp://example.com/x"}) {
        EXPECT_FALSE(browser->loadResource(QTextDocument::ImageResource, QUrl(url)).isValid()) << url;
    }
    // Qt's own resources are programme resources and load.
    const QString own = ":/qt-project.org/styles/commonstyle/images/standardbutton-ok-16.png";
    // Tested first, so a Qt without this picture fails here and not as a load that was refused.
    ASSERT_TRUE(QFile::exists(own));
    // QFile takes the path that begins with a colon, while a QUrl needs the scheme. Putting qrc in
    // front of the same text gives qrc:/ and the rest of the path.
    EXPECT_TRUE(browser->loadResource(QTextDocument::ImageResource, QUrl("qrc" + own)).isValid());
}

} // namespace

namespace {

struct SwatchWindow : Form {
    SwatchWindow() : Form("SwatchWindow") {}
    // Starts black, which differs from the scripted reply (1, 2, 3), so the final colour tells
    // whether a dialog was answered.
    ColorBox swatch{"Swatch", this, kBlack};
};

TEST(SkinColorBox, APressRunsTheProgramsHandlerInsteadOfTheSkinsDialog) {
    // Each pass builds everything anew. Without a handler of its own the press brings up one
    // colour dialog, and the swatch takes the scripted reply. With a handler that runs once, no
    // dialog is shown and the swatch stays black.
    for (const bool ownHandler : {false, true}) {
        test::ScriptedDialogHost host;
        host.colorReplies.push_back(Color::fromRgb(1, 2, 3));
        SwatchWindow w;
        int pressed = 0;
        if (ownHandler) w.swatch.OnMouseDown = [&](Control&, const MouseEvent&) { ++pressed; };
        // The skin gets the host's address. Host and form are declared before it and so outlive
        // it.
        qt::Skin skin(&host);
        skin.addForm(w);
        w.show();
        auto* button = skin.widgetAs<QPushButton>(w.swatch);
        ASSERT_NE(button, nullptr);
        // A press and release of the mouse: the handler runs once, not for the press and again
        // for the click.
        sendMouse(button, QEvent::MouseButtonPress, button->rect().center());
        sendMouse(button, QEvent::MouseButtonRelease, button->rect().center(), Qt::NoButton);
        EXPECT_EQ(pressed, ownHandler ? 1 : 0);
        EXPECT_EQ(host.shown.size(), ownHandler ? 0u : 1u);
        EXPECT_EQ(w.swatch.selected(), ownHandler ? kBlack : Color::fromRgb(1, 2, 3));
    }
}

} // namespace
