// How the skin lays out a window design: form lines, docked edges and tool windows that fit
// their screen.
#include "platform/qt/FormWindow.h"
#include "platform/qt/Skin.h"
#include "platform/ui/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace tv;
using namespace tv::ui;

namespace {

// Every widget's place and size in the open windows.
std::vector<QRect> geometries() {
    std::vector<QRect> all;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        all.push_back(top->geometry());
        for (QWidget* w : top->findChildren<QWidget*>())
            all.push_back(w->isVisible() ? w->geometry() : QRect());
    }
    return all;
}

// Runs the event loop until the layouts have settled: no widget moved over a few rounds of
// posted events (layout requests, queued re-placements).
void settle() {
    QElapsedTimer clock;
    clock.start();
    std::vector<QRect> last = geometries();
    for (int still = 0; still < 3 && clock.elapsed() < 3000;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::vector<QRect> now = geometries();
        still = now == last ? still + 1 : 0;
        last = std::move(now);
    }
}

QRect inWindow(QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

struct Sliders : Form {
    Sliders() : Form("Sliders", "Sliders") {}
    GroupBox box{"Box", this, "Shape"};
    Label caption1{"Caption1", &box, "Size"};
    TrackBar bar1{"Bar1", &box, 0, 100, 10};
    Label value1{"Value1", &box, "10"};
    Label caption2{"Caption2", &box, "Coverage"};
    TrackBar bar2{"Bar2", &box, 0, 100, 0};
    Label value2{"Value2", &box, "0"};
    Label spinCaption{"SpinCaption", &box, "Depth"};
    SpinEdit spin{"Spin", &box, 1, 20, 3};
};

// A combo box over a line of two colour boxes (the pendulum panel's colour tab).
struct Colours : Form {
    Colours() : Form("Colours", "Colours") {}
    Label modeCaption{"ModeCaption", this, "Colour"};
    ComboBox mode{"Mode", this, {"Random colours", "In the Dutch mountains"}, 1};
    Label dualCaption{"DualCaption", this, "Dual colour"};
    ColorBox pen{"Pen", this, kBlack};
    ColorBox canvas{"Canvas", this, kWhite};
};

struct Docked : Form {
    Docked() : Form("Docked", "Docked") {
        side.setAlign(Align::Left);
        side.setArrangement(Arrangement::Column);
        top.setAlign(Align::Top);
        top.setArrangement(Arrangement::Row);
        paperCaption.setStartsLine(true);
        view.setAlign(Align::Client);
    }
    Panel side{"Side", this};
    Button b1{"B1", &side, "Controls"};
    Button b2{"B2", &side, "Preferences"};
    Panel top{"Top", this};
    Label kindCaption{"KindCaption", &top, "Pattern"};
    ComboBox kind{"Kind", &top, {"Pinch & blow", "Circular"}, 0};
    Label paperCaption{"PaperCaption", &top, "Paper"};
    ComboBox paper{"Paper", &top, {"A5", "A4", "A3"}, 2};
    Label meshCaption{"MeshCaption", &top, "Mesh size"};
    SpinEdit mesh{"Mesh", &top, 5, 100, 20};
    CheckBox automatic{"Automatic", &top, true};
    Label automaticCaption{"AutomaticCaption", &top, "Auto-update pattern"};
    ImageView view{"View", this};
};

struct Tall : Form {
    explicit Tall(int boxes) : Form("Tall", "Tall") {
        setToolWindow(true);
        for (int i = 0; i < boxes; ++i)
            checks.push_back(std::make_unique<CheckBox>(QStringLiteral("Check%1").arg(i), &panel));
        for (auto& c : checks)
            c->setCaption(QStringLiteral("Option"));
        setSize(300, 120);
    }
    Panel panel{"Panel", this};
    std::vector<std::unique_ptr<CheckBox>> checks;
};

// A tool window hosting one of two panels, each nested two levels down as the docked panels are:
// a tall one (a group of many check boxes) and a short one.
struct TwoPanels : Form {
    explicit TwoPanels(int boxes) : Form("TwoPanels", "TwoPanels") {
        setToolWindow(true);
        for (int i = 0; i < boxes; ++i)
            checks.push_back(std::make_unique<CheckBox>(QStringLiteral("Check%1").arg(i), &group));
        for (auto& c : checks)
            c->setCaption(QStringLiteral("Option"));
        one.setCaption(QStringLiteral("One option"));
        shortPanel.setVisible(false);
        setSize(300, 120);
    }
    // Hosts the other panel and asks for the design size again, as the panel switch does.
    void host(Panel& shown) {
        tallPanel.setVisible(&shown == &tallPanel);
        shortPanel.setVisible(&shown == &shortPanel);
        setSize(300, 120);
    }
    Panel pages{"Pages", this};
    Panel tallPanel{"TallPanel", &pages};
    GroupBox group{"Group", &tallPanel, "Options"};
    std::vector<std::unique_ptr<CheckBox>> checks;
    Panel shortPanel{"ShortPanel", &pages};
    CheckBox one{"One", &shortPanel};
};

} // namespace

TEST(SkinLayout, CaptionSliderAndValueStandOnOneLineAndALongerCaptionMovesNoSlider) {
    Sliders w;
    qt::Skin skin;
    skin.addForm(w);
    w.setSize(900, 400);
    w.show();
    settle();
    auto* caption = skin.widgetAs<QLabel>(w.caption2);
    auto* slider = skin.widgetAs<QSlider>(w.bar2);
    auto* value = skin.widgetAs<QLabel>(w.value2);
    ASSERT_TRUE(caption && slider && value);
    const QRect c = inWindow(caption), s = inWindow(slider), v = inWindow(value);
    EXPECT_NEAR(c.center().y(), s.center().y(), 3);
    EXPECT_NEAR(v.center().y(), s.center().y(), 3);
    EXPECT_LT(c.right(), s.left());
    EXPECT_LT(s.right(), v.left());
    // Both sliders start at one x, under each other.
    const QRect first = inWindow(skin.widget(w.bar1));
    EXPECT_EQ(first.left(), s.left());

    w.caption2.setCaption("Coverage = 54%");
    w.value2.setCaption("100");
    settle();
    EXPECT_EQ(inWindow(slider), s);
    EXPECT_EQ(inWindow(skin.widget(w.bar1)), first);
}

TEST(SkinLayout, NumbersHaveSensibleWidthsAndGroupsDoNotStretch) {
    Sliders w;
    qt::Skin skin;
    skin.addForm(w);
    w.setSize(1200, 500);
    w.show();
    settle();
    auto* spin = skin.widgetAs<QSpinBox>(w.spin);
    auto* box = skin.widgetAs<QGroupBox>(w.box);
    ASSERT_TRUE(spin && box);
    EXPECT_LT(spin->width(), 120);
    EXPECT_LE(skin.widget(w.bar1)->width(), 360);
    EXPECT_LT(box->width(), 700) << "the group keeps the width of its content";
    // The spin edit sits in the control column with its caption on its line.
    EXPECT_NEAR(inWindow(spin).center().y(), inWindow(skin.widget(w.spinCaption)).center().y(), 3);
    EXPECT_EQ(inWindow(spin).left(), inWindow(skin.widget(w.bar1)).left());
}

TEST(SkinLayout, FixedWidthFieldsKeepTheirWidthAndStandTogether) {
    Colours w;
    qt::Skin skin;
    skin.addForm(w);
    w.setSize(520, 300);
    w.show();
    settle();
    QWidget* mode = skin.widget(w.mode);
    QWidget* pen = skin.widget(w.pen);
    QWidget* canvas = skin.widget(w.canvas);
    ASSERT_TRUE(mode && pen && canvas);
    // The colour box under it does not squeeze the combo box below the width of its entries.
    EXPECT_GE(mode->width(), mode->sizeHint().width());
    EXPECT_GT(mode->width(), pen->width());
    // The two colour boxes stand side by side from the field column on, however wide it is.
    EXPECT_EQ(inWindow(pen).left(), inWindow(mode).left());
    EXPECT_LT(inWindow(canvas).left() - inWindow(pen).right(), 20);
}

TEST(SkinLayout, DockedEdgesAndTheClientTakeTheRest) {
    Docked w;
    qt::Skin skin;
    skin.addForm(w);
    w.setSize(1000, 700);
    w.show();
    settle();
    const QRect side = inWindow(skin.widget(w.side));
    const QRect top = inWindow(skin.widget(w.top));
    const QRect view = inWindow(skin.widget(w.view));
    EXPECT_LE(top.height(), 90) << "the top rows stay as high as their content";
    EXPECT_GE(view.left(), side.right());
    EXPECT_GE(view.top(), top.bottom());
    EXPECT_GT(view.width(), 1000 - side.width() - 40);
    EXPECT_GT(view.height(), 700 - top.height() - 60) << "the view takes the rest of the window";
    // Side buttons stack; the row's controls chain with their captions, and the paper caption
    // starts the second row.
    EXPECT_GT(inWindow(skin.widget(w.b2)).top(), inWindow(skin.widget(w.b1)).bottom());
    const QRect kind = inWindow(skin.widget(w.kind));
    const QRect paper = inWindow(skin.widget(w.paper));
    const QRect mesh = inWindow(skin.widget(w.mesh));
    const QRect box = inWindow(skin.widget(w.automatic));
    const QRect boxCaption = inWindow(skin.widget(w.automaticCaption));
    EXPECT_GT(paper.top(), kind.bottom());
    EXPECT_NEAR(mesh.center().y(), paper.center().y(), 3);
    EXPECT_GT(mesh.left(), paper.right());
    EXPECT_NEAR(boxCaption.center().y(), box.center().y(), 3);
    EXPECT_LE(boxCaption.left() - box.right(), 8) << "the caption label sits beside its box";
    EXPECT_LT(paper.width(), 150);
}

TEST(SkinLayout, AToolWindowGrowsToItsContentWithinTheScreenAndScrollsTheRest) {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    {
        Tall w(16);
        qt::Skin skin;
        qt::FormWindow* window = skin.addForm(w);
        w.show();
        settle();
        auto* scroll = window->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_GT(window->height(), 120) << "grown from the asked height to its content";
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    }
    {
        const int boxes = free.height() / 5; // far more than the screen holds, even in two columns
        Tall w(boxes);
        qt::Skin skin;
        qt::FormWindow* window = skin.addForm(w);
        w.setSize(300, 2 * free.height());
        w.show();
        settle();
        auto* scroll = window->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_LE(window->frameGeometry().height(), free.height());
        EXPECT_GE(window->frameGeometry().top(), free.top());
        EXPECT_LE(window->frameGeometry().bottom(), free.bottom());
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    }
}

// After a taller panel the window takes the size of the panel it shows now, never the one before.
TEST(SkinLayout, AToolWindowTakesTheSizeOfThePanelItShowsNow) {
    TwoPanels w(30);
    qt::Skin skin;
    qt::FormWindow* window = skin.addForm(w);
    w.show();
    settle();
    const int tall = window->height();
    w.host(w.shortPanel);
    settle();
    const int shortHeight = window->height();
    EXPECT_LT(shortHeight, tall - 200) << "the short panel keeps the tall panel's height";
    EXPECT_LE(shortHeight, 120 + 10) << "the short panel fits the asked size";
    w.host(w.tallPanel);
    settle();
    EXPECT_EQ(window->height(), tall) << "the tall panel grows the window again";
}
