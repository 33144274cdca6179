// The check list box: check marks and item colours both ways between model and widget.
#include "platform/qt/FormWindow.h"
#include "platform/qt/Skin.h"
#include "platform/ui/Controls.h"

#include <QApplication>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace tv;
using namespace tv::ui;

namespace {

// Puts a check list box model beside the list widget the skin makes for it and changes one to see
// the other follow. The fixture fills the model before the skin gets the form, so the widget must
// first pick up the state it finds. After that changes run both ways, and a click counter tells a
// user's change from one made in code.
struct ListWindow : Form {
    ListWindow() : Form("ListWindow", "Colours") {}
    CheckListBox colours{"Colours", this};
};

class SkinCheckList : public ::testing::Test {
protected:
    AppService service;
    ListWindow w;
    qt::Skin skin;
    QListWidget* view = nullptr;
    void SetUp() override {
        w.colours.setItems({"Red", "Green", "Blue"});
        w.colours.setChecked(0, true);
        skin.addForm(w);
        w.show();
        QCoreApplication::processEvents();
        // The widget is found by the control's name among the application's top-level windows.
        // Once view is set, the windows that follow are skipped.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!view) view = top->findChild<QListWidget*>("Colours");
        ASSERT_NE(view, nullptr);
    }
};

TEST_F(SkinCheckList, ShowsChecksAndColoursOfTheModel) {
    ASSERT_EQ(view->count(), 3);
    EXPECT_EQ(view->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(view->item(1)->checkState(), Qt::Unchecked);
    w.colours.setItemColors(2, {Color::fromRgb(0, 0, 255), kWhite});
    EXPECT_EQ(view->item(2)->background().color(), QColor(0, 0, 255));
    EXPECT_EQ(view->item(2)->foreground().color(), QColor(255, 255, 255));
    w.colours.setChecked(0, false);
    EXPECT_EQ(view->item(0)->checkState(), Qt::Unchecked);
}

TEST_F(SkinCheckList, UserCheckRunsOnClickCheckOnce) {
    int clicks = 0;
    w.colours.OnClickCheck = [&](Control&) { ++clicks; };
    // Setting the state on the widget's item stands for the user's tick: the change starts at the
    // widget and must reach the model.
    view->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(w.colours.checked(1));
    EXPECT_EQ(clicks, 1);
    // A check set in code shows without running the handler.
    w.colours.setChecked(2, true);
    EXPECT_EQ(view->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(clicks, 1);
    // New items start unchecked.
    w.colours.setItems({"Black"});
    EXPECT_EQ(view->count(), 1);
    EXPECT_EQ(view->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(w.colours.checked(0));
}

} // namespace
