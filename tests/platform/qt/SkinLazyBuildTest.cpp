// Widgets no one sees yet are built when they are first shown: the contents of pages that are
// not the active one and the windows of forms added for their first showing. Once built they are
// the same as if they had been built at once.
#include "platform/qt/FormWindow.h"
#include "platform/qt/Skin.h"
#include "platform/ui/Controls.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace tv;
using namespace tv::ui;

namespace {

struct Window : Form {
    explicit Window(QString name = "Window") : Form(std::move(name), "Main") {}
    Label shown{"Shown", this, "Always"};
    Panel hidden{"Hidden", this};
    Label inHidden{"InHidden", &hidden, "Before"};
    PageControl pages{"Pages", this};
    TabSheet first{"First", &pages, "First"};
    Label onFirst{"OnFirst", &first, "One"};
    TabSheet second{"Second", &pages, "Second"};
    Label onSecond{"OnSecond", &second, "Two"};
    Label hiddenOnSecond{"HiddenOnSecond", &second, "Not now"};
    Panel nested{"Nested", &second};
    Button inNested{"InNested", &nested, "Go"};
};

// The widget of that name anywhere in the program's windows, or null.
template <typename W> W* findWidget(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name)
            if (auto* w = qobject_cast<W*>(top)) return w;
        if (auto* w = top->findChild<W*>(name)) return w;
    }
    return nullptr;
}

class SkinLazyBuild : public ::testing::Test {
protected:
    Window w;
    qt::Skin skin;
    void SetUp() override {
        w.hidden.setVisible(false);
        w.nested.setVisible(false);
        skin.addForm(w);
        w.show();
    }
};

// A hidden container is built with its parent: where it goes in the parent's layout depends on
// what it holds.
TEST_F(SkinLazyBuild, AHiddenContainerIsBuiltAtOnceAndShownWithItsModel) {
    auto* label = findWidget<QLabel>("InHidden");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible());
    w.inHidden.setCaption("After");
    w.hidden.setVisible(true);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "After");
}

TEST(SkinLazyPage, APageIsBuiltWhenFirstMadeActiveByCodeOrByTheUser) {
    struct Case {
        const char* name;
        std::function<void(Window&, QTabWidget&)> choose;
    };
    const Case cases[] = {
        {"by code", [](Window& w, QTabWidget&) { w.pages.setActivePageIndex(1); }},
        {"by the user", [](Window&, QTabWidget& tabs) { tabs.tabBar()->setCurrentIndex(1); }},
    };
    for (const Case& c : cases) {
        Window other("Other");
        other.nested.setVisible(false);
        other.hiddenOnSecond.setVisible(false);
        qt::Skin own;
        own.addForm(other);
        other.show();
        auto* tabs = own.widgetAs<QTabWidget>(other.pages);
        ASSERT_NE(tabs, nullptr) << c.name;
        ASSERT_NE(findWidget<QLabel>("OnFirst"), nullptr) << c.name;
        EXPECT_EQ(findWidget<QLabel>("OnSecond"), nullptr) << c.name;
        // The user's handler already finds the page's widgets.
        QLabel* seenByHandler = nullptr;
        other.pages.OnChange = [&](Control&) { seenByHandler = qobject_cast<QLabel*>(own.widget(other.onSecond)); };
        c.choose(other, *tabs);
        // A layout shows the widgets put in a shown parent once back in the event loop.
        QCoreApplication::processEvents();
        auto* label = findWidget<QLabel>("OnSecond");
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_TRUE(label->isVisible()) << c.name;
        EXPECT_EQ(label->text(), "Two") << c.name;
        if (std::string(c.name) == "by the user") {
            EXPECT_EQ(seenByHandler, label) << c.name;
        }
        // What its model hid before the page was built stays hidden as the page shows.
        auto* hidden = findWidget<QLabel>("HiddenOnSecond");
        ASSERT_NE(hidden, nullptr) << c.name;
        EXPECT_FALSE(hidden->isVisible()) << c.name;
        auto* button = findWidget<QPushButton>("InNested");
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_FALSE(button->isVisible()) << c.name;
    }
}

TEST_F(SkinLazyBuild, AskingForAWidgetBuildsWhatHoldsItOnce) {
    QWidget* button = skin.widget(w.inNested);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible()); // its page is not the active one and its panel is hidden
    EXPECT_NE(findWidget<QLabel>("OnSecond"), nullptr); // the whole page came with it
    w.pages.setActivePageIndex(1);
    w.nested.setVisible(true);
    EXPECT_EQ(skin.widget(w.inNested), button);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(findWidget<QPushButton>("InNested"), button);
}

TEST(SkinLazyForm, AFormAddedForItsFirstShowingGetsItsWindowThen) {
    Window main;
    Window tool("Tool");
    tool.setToolWindow(true);
    qt::Skin skin;
    QWidget* mainWindow = skin.addForm(main);
    skin.setMainForm(main);
    skin.addFormOnFirstShow(tool);
    main.show();
    EXPECT_EQ(skin.window(tool), nullptr);
    EXPECT_EQ(findWidget<qt::FormWindow>("Tool"), nullptr);
    tool.setCaption("Tools");
    tool.show();
    qt::FormWindow* window = skin.window(tool);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Tools");
    EXPECT_EQ(window->transientFor(), mainWindow);
    EXPECT_EQ(window->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    tool.hide();
    tool.show();
    EXPECT_EQ(skin.window(tool), window);
}

TEST(SkinLazyForm, AskingForAControlOfAWaitingFormBuildsItHidden) {
    Window main;
    Window about("About");
    qt::Skin skin;
    skin.addForm(main);
    skin.setMainForm(main);
    skin.addFormOnFirstShow(about);
    QWidget* label = skin.widget(about.shown);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(skin.window(about), nullptr);
    EXPECT_FALSE(skin.window(about)->isVisible());
    about.show();
    EXPECT_TRUE(label->isVisible());
}

// What still waits when the skin or the form's window goes is left alone: showing it later
// touches nothing that is gone.
TEST(SkinLazyForm, WaitingWidgetsAreForgottenWithTheirSkinOrWindow) {
    Window main;
    Window later("Later");
    {
        qt::Skin skin;
        skin.addForm(main);
        skin.addFormOnFirstShow(later);
        main.show();
    }
    later.show();
    main.pages.setActivePageIndex(1);
    EXPECT_EQ(findWidget<qt::FormWindow>("Later"), nullptr);
    EXPECT_EQ(findWidget<QLabel>("OnSecond"), nullptr);

    Window removed("Removed");
    qt::Skin skin;
    skin.addForm(removed);
    skin.removeForm(removed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    removed.pages.setActivePageIndex(1);
    EXPECT_EQ(skin.widget(removed.onSecond), nullptr);
    EXPECT_EQ(findWidget<QLabel>("OnSecond"), nullptr);
}

} // namespace
