// The report-style list view: captioned columns, rows split into cells, and a click on any row
// (also the selected one) reaching the model.
#include "platform/qt/FormWindow.h"
#include "platform/qt/Skin.h"
#include "platform/ui/Controls.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tv;
using namespace tv::ui;

namespace {

// The three columns start with empty captions and widths 34, 55 and 48. The caption test fills in
// the captions later and reads the same widths back from the view.
struct ListWindow : Form {
    ListWindow() : Form("ListWindow", "Key frames") {}
    ListView frames{"Frames", this, {{{}, 34}, {{}, 55}, {{}, 48}}};
};

class SkinListView : public ::testing::Test {
protected:
    // Nothing here names it again, but as the first member it is constructed before the form and
    // the skin and destroyed after both.
    AppService service;
    ListWindow w;
    // Declared after the form, so it is destroyed first, while the model it shows still exists.
    qt::Skin skin;
    QTreeWidget* view = nullptr;
    std::vector<int> shown; // the row of every OnClick
    void SetUp() override {
        w.frames.setItems({"1\t0\t0", "2\t75\t2.5 s", "3\t105\t3.5 s"});
        // Reads the index at the moment of the click, so the model must already have the new row
        // when OnClick runs.
        w.frames.OnClick = [this](Control&) { shown.push_back(w.frames.itemIndex()); };
        skin.addForm(w);
        w.show();
        QCoreApplication::processEvents();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!view) view = top->findChild<QTreeWidget*>("Frames");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the view
        // without checking it.
        ASSERT_NE(view, nullptr);
    }
    // The item's rectangle is in viewport coordinates, so the event goes to the viewport and not
    // to the view. A release reports no button still held. sendEvent delivers before it returns,
    // so a test can check the result straight away.
    void mouse(QEvent::Type type, int row) {
        const QPoint at = view->visualItemRect(view->topLevelItem(row)).center();
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void click(int row) {
        mouse(QEvent::MouseButtonPress, row);
        mouse(QEvent::MouseButtonRelease, row);
    }
};

TEST_F(SkinListView, ShowsCaptionedColumnsAndTheCellsOfEachRow) {
    w.frames.setColumnCaption(0, "Set");
    w.frames.setColumnCaption(1, "Frame");
    w.frames.setColumnCaption(2, "Time");
    ASSERT_EQ(view->columnCount(), 3);
    EXPECT_FALSE(view->isHeaderHidden());
    const QTreeWidgetItem* header = view->headerItem();
    EXPECT_EQ(header->text(0), "Set");
    EXPECT_EQ(header->text(1), "Frame");
    EXPECT_EQ(header->text(2), "Time");
    EXPECT_EQ(view->columnWidth(0), 34);
    EXPECT_EQ(view->columnWidth(1), 55);
    EXPECT_EQ(view->columnWidth(2), 48);
    ASSERT_EQ(view->topLevelItemCount(), 3);
    const QTreeWidgetItem* row = view->topLevelItem(2);
    EXPECT_EQ(row->text(0), "3");
    EXPECT_EQ(row->text(1), "105");
    EXPECT_EQ(row->text(2), "3.5 s");
    // The mask drops the vertical alignment bits, leaving just the horizontal part to compare.
    for (int c : {1, 2}) {
        EXPECT_EQ(row->textAlignment(c) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << c;
        EXPECT_EQ(header->textAlignment(c) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << c;
    }
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
    // Rows set in code replace the shown ones.
    w.frames.setItems({"1\t0\t0"});
    EXPECT_EQ(view->topLevelItemCount(), 1);
}

// The first click both changes the current row and clicks it, yet must count once. The repeated
// clicks change no selection and must still count.
TEST_F(SkinListView, EveryClickShowsItsRowOnceAlsoOnTheSelectedRow) {
    click(1);
    EXPECT_EQ(shown, (std::vector<int>{1}));
    click(1);
    click(1);
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 1}));
    click(2);
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(w.frames.itemIndex(), 2);
    // A selection made in code shows in the view and runs nothing.
    w.frames.setItemIndex(0);
    EXPECT_EQ(view->indexOfTopLevelItem(view->currentItem()), 0);
    EXPECT_EQ(shown.size(), 4u);
    // Row 0 is already current from code, so this fifth entry can come from the click alone.
    click(0);
    EXPECT_EQ(shown.back(), 0);
    EXPECT_EQ(shown.size(), 5u);
    // A row chosen with the keys shows too.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Down moves from row 0 to row 1 and adds the sixth entry without a mouse event.
    QApplication::sendEvent(view, &down);
    EXPECT_EQ(shown.back(), 1);
    EXPECT_EQ(shown.size(), 6u);
}

TEST_F(SkinListView, DeleteKeyGoesToTheModel) {
    int key = 0;
    w.frames.OnKeyDown = [&](Control&, int k) { key = k; };
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    // The handler gets the model's key code, not Qt's.
    EXPECT_EQ(key, Key::Delete);
}

} // namespace
