// Form windows, menus, timers and the message pump of the Qt skin.
#include "platform/qt/FormWindow.h"
#include "platform/qt/Skin.h"
#include "platform/qt/bindings/MenuBinder.h"
#include "platform/ui/Controls.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <gtest/gtest.h>

using namespace tv;
using namespace tv::ui;

namespace {

bool waitFor(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

struct Window : Form {
    Window() : Form("Window", "Main") {}
    Label label{"Label", this, "Hello"};
};

TEST(SkinForm, WindowFollowsShowAndHide) {
    Window w;
    qt::Skin skin;
    QWidget* window = skin.addForm(w);
    EXPECT_FALSE(window->isVisible()); // forms start hidden
    w.show();
    EXPECT_TRUE(window->isVisible());
    w.hide();
    EXPECT_FALSE(window->isVisible());
    w.setCaption("Renamed");
    EXPECT_EQ(window->windowTitle(), "Renamed");
}

// A removed form's window and widgets go once the event loop deletes them; changing its models
// meanwhile touches nothing of them, and the other forms stay as they were.
TEST(SkinForm, ARemovedFormLeavesNoWindowBehind) {
    Window splash, main;
    qt::Skin skin;
    QPointer<QWidget> window = skin.addForm(splash);
    QPointer<QWidget> label = skin.widget(splash.label);
    QWidget* mainWindow = skin.addForm(main);
    ASSERT_TRUE(window && label);
    splash.show();
    splash.hide();
    skin.removeForm(splash);
    EXPECT_EQ(skin.window(splash), nullptr);
    EXPECT_EQ(skin.widget(splash.label), nullptr);
    splash.label.setCaption("After");
    splash.setCaption("After");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(label.isNull());
    skin.removeForm(splash); // a second time: nothing left to take down
    EXPECT_EQ(skin.window(main), mainWindow);
    ASSERT_NE(skin.widget(main.label), nullptr);
    main.label.setCaption("Still bound");
    EXPECT_EQ(skin.widgetAs<QLabel>(main.label)->text(), QStringLiteral("Still bound"));
}

// A skin taken down before the event loop came back takes the removed window with it: its widgets
// are connected to models that go after the skin.
TEST(SkinForm, ARemovedWindowGoesWithTheSkinBeforeTheEventLoopComesBack) {
    auto splash = std::make_unique<Window>();
    QPointer<QWidget> window;
    {
        qt::Skin skin;
        window = skin.addForm(*splash);
        skin.removeForm(*splash);
        ASSERT_FALSE(window.isNull());
    }
    EXPECT_TRUE(window.isNull());
    splash.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(SkinForm, RefusedCloseKeepsTheWindowOpen) {
    Window w;
    qt::Skin skin;
    QWidget* window = skin.addForm(w);
    w.show();
    bool allow = false;
    int closes = 0;
    w.OnCloseQuery = [&](Control&, bool& canClose) { canClose = allow; };
    w.OnClose = [&](Control&) { ++closes; };
    window->close(); // the close button
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(closes, 0);
    allow = true;
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(closes, 1);
}

TEST(SkinForm, BoundsGoBothWays) {
    Window w;
    qt::Skin skin;
    QWidget* window = skin.addForm(w);
    w.show();
    int resizes = 0;
    w.OnResize = [&](Control&) { ++resizes; };
    w.setBounds(120, 80, 420, 310);
    EXPECT_EQ(window->frameGeometry(), QRect(120, 80, 420, 310));
    EXPECT_EQ(resizes, 1);    // the model's own, none from the window's report
    window->resize(500, 360); // the user drags the border
    ASSERT_TRUE(waitFor([&] { return w.width() == window->frameGeometry().width(); }));
    EXPECT_EQ(w.height(), window->frameGeometry().height());
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(w.clientWidth(), window->width());
    window->move(30, 40);
    ASSERT_TRUE(waitFor([&] { return w.left() == window->frameGeometry().x(); }));
    EXPECT_EQ(w.top(), window->frameGeometry().y());
}

TEST(SkinForm, WindowFlagsFollowTheForm) {
    Window w;
    qt::Skin skin;
    QWidget* window = skin.addForm(w);
    w.show();
    w.setStayOnTop(true);
    w.setToolWindow(true);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(window->isVisible()); // new flags hide a window; it is shown again
    w.setStayOnTop(false);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(SkinForm, ActivationReachesTheForm) {
    Window w;
    qt::Skin skin;
    QWidget* window = skin.addForm(w);
    int activations = 0;
    w.OnActivate = [&](Control&) { ++activations; };
    w.show();
    window->activateWindow();
    EXPECT_TRUE(waitFor([&] { return activations > 0; }));
}

TEST(SkinForm, ClosingTheMainFormEndsTheEventLoop) {
    Window w;
    Window other;
    qt::Skin skin;
    skin.addForm(w);
    skin.addForm(other);
    skin.setMainForm(w);
    EXPECT_EQ(skin.window(other)->transientFor(), skin.window(w));
    w.show();
    QTimer::singleShot(0, [&] { w.close(); });
    // A safety net only, gone with the test: a stray exit() outside the loop would leave every
    // later event loop of this process (a dialog's exec()) ending at once.
    QTimer safetyNet;
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safetyNet.start(3000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

struct Menus {
    MenuItem bar{"Bar"};
    MenuItem file{"FileMenu", "&File"};
    MenuItem open{"OpenItem", "&Open"};
    MenuItem sep{"Sep", "-"};
    MenuItem exit{"ExitItem", "E&xit"};
    MenuItem view{"ViewMenu", "&View"};
    MenuItem small{"SmallItem", "Small"};
    MenuItem large{"LargeItem", "Large"};
    Menus() {
        bar.link(file);
        bar.link(view);
        file.link(open);
        file.link(sep);
        file.link(exit);
        for (MenuItem* item : {&small, &large}) {
            item->setRadioItem(true);
            item->setGroupIndex(1);
            view.link(*item);
        }
        small.setChecked(true);
    }
};

class SkinMenus : public ::testing::Test {
protected:
    Menus m; // the menus outlive the window
    Window w;
    qt::Skin skin;
    qt::MenuBinder* binder = nullptr;
    void SetUp() override {
        skin.addForm(w);
        w.setMenuBar(&m.bar);
        w.show();
        binder = skin.menuBar(w);
        ASSERT_NE(binder, nullptr);
    }
};

TEST_F(SkinMenus, MenuBarMirrorsTheItems) {
    QMenuBar* bar = skin.window(w)->menuBar();
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), "&File");
    QMenu* file = binder->menu(m.file);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->actions().size(), 3);
    EXPECT_TRUE(file->actions()[1]->isSeparator());
    EXPECT_TRUE(file->actions()[1]->text().isEmpty()) << "a separator shows no \"-\"";
    EXPECT_EQ(binder->action(m.exit)->text(), "E&xit");
}

TEST_F(SkinMenus, ClickRunsOnClickOnce) {
    int clicks = 0;
    m.open.OnClick = [&](MenuItem&) { ++clicks; };
    binder->action(m.open)->trigger();
    EXPECT_EQ(clicks, 1);
    m.open.setEnabled(false);
    EXPECT_FALSE(binder->action(m.open)->isEnabled());
}

TEST_F(SkinMenus, RadioItemsAreExclusiveAndShowTheModel) {
    QAction* small = binder->action(m.small);
    QAction* large = binder->action(m.large);
    ASSERT_TRUE(small && large);
    EXPECT_TRUE(small->isChecked());
    ASSERT_NE(small->actionGroup(), nullptr);
    EXPECT_EQ(small->actionGroup(), large->actionGroup());
    m.large.setChecked(true);
    EXPECT_TRUE(large->isChecked());
    EXPECT_FALSE(small->isChecked());
    // A click whose handler does not check the item leaves the check marks as the model has them.
    small->trigger();
    EXPECT_FALSE(small->isChecked());
    EXPECT_TRUE(large->isChecked());
    m.small.OnClick = [](MenuItem& item) { item.setChecked(true); };
    small->trigger();
    EXPECT_TRUE(small->isChecked());
    EXPECT_FALSE(large->isChecked());
}

TEST_F(SkinMenus, ChangedItemsRebuildTheirMenu) {
    QMenu* file = binder->menu(m.file);
    MenuItem& added = m.file.add("RecentItem", "picture.png");
    ASSERT_EQ(file->actions().size(), 4);
    EXPECT_EQ(binder->action(added)->text(), "picture.png");
    m.exit.setCaption("Quit");
    EXPECT_EQ(binder->action(m.exit)->text(), "Quit");
    m.exit.setVisible(false);
    EXPECT_FALSE(binder->action(m.exit)->isVisible());
    // An item that gains sub-items becomes a sub-menu.
    m.open.add("OpenPicture", "Picture");
    ASSERT_NE(binder->menu(m.open), nullptr);
    EXPECT_EQ(binder->menu(m.open)->actions().size(), 1);
}

TEST_F(SkinMenus, AMenuRebuiltByItsOwnClickStaysUsable) {
    // As a recent-files list does: a click empties the menu and fills it anew.
    int clicks = 0;
    std::function<void()> fill = [&] {
        m.view.clear();
        for (int i = 0; i < 3; ++i) {
            MenuItem& item = m.view.add(QString("Recent%1").arg(i), QString("file%1").arg(i));
            item.OnClick = [&](MenuItem&) {
                ++clicks;
                fill();
            };
        }
    };
    fill();
    QMenu* view = binder->menu(m.view);
    ASSERT_EQ(view->actions().size(), 3);
    view->actions()[1]->trigger();
    EXPECT_EQ(clicks, 1);
    QCoreApplication::processEvents(); // the old actions go
    ASSERT_EQ(view->actions().size(), 3);
    view->actions()[2]->trigger();
    EXPECT_EQ(clicks, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->actions()[0]->text(), "file0");
}

TEST(SkinTimer, QtTimerDrivesTheTimerModel) {
    Timer timer("Timer1", 10, true);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    // A witness of the same interval, started once the first is off: it ticks a few times while
    // the disabled one must not.
    Timer witness("Witness", 10, false);
    int witnessed = 0;
    witness.OnTimer = [&] { ++witnessed; };
    qt::Skin skin;
    skin.addTimer(timer);
    skin.addTimer(witness);
    EXPECT_TRUE(waitFor([&] { return ticks >= 2; }));
    timer.setEnabled(false);
    int stopped = ticks;
    witness.setEnabled(true);
    EXPECT_TRUE(waitFor([&] { return witnessed >= 4; }));
    EXPECT_EQ(ticks, stopped);
    timer.setEnabled(true);
    EXPECT_TRUE(waitFor([&] { return ticks > stopped; }));
}

TEST(SkinServices, PumpRunsPendingEventsAndBusyCursorBalances) {
    AppService service;
    qt::Skin skin;
    skin.installServices(service);
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    service.processMessages();
    EXPECT_TRUE(ran);

    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    service.setBusyCursor(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    service.setBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QApplication::setOverrideCursor(Qt::CrossCursor); // someone else's
    service.setBusyCursor(false);                     // one too many: leaves it alone
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    QApplication::restoreOverrideCursor();
}

} // namespace
