// Choices a person makes in the composed program, through its real widgets and menus.
#include "app/Composition.h"
#include "core/App.h"
#include "core/PatternKinds.h"
#include "platform/qt/bindings/MenuBinder.h"
#include "tests/support/ComposedProgram.h"

#include <QAction>
#include <QComboBox>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

class ComposedChoices : public ComposedProgram {
protected:
    void SetUp() override {
        compose(200);
        app_->shell.StatusPanelsSized = false;
    }
    void chooseKind(Kind kind) {
        auto* kinds = skin_->widgetAs<QComboBox>(app_->form1.PatternBox);
        ASSERT_NE(kinds, nullptr);
        kinds->setCurrentIndex(KindIndex(kind));
        Q_EMIT kinds->activated(KindIndex(kind));
        ASSERT_EQ(app_->shell.PatternKind, KindIndex(kind));
    }
};

// With a picture loaded, choosing the spirograph draws it on the board at once and finds its
// regions: a white board in a black frame with the curve, and one cell per enclosed region.
TEST_F(ComposedChoices, SpirographWithAPictureIsBuiltWhenChosen) {
    App& app = *app_;
    ASSERT_TRUE(app.flags.PictureLoaded);
    ASSERT_GT(app.mesh.BoardWidth, 0);
    app.bitmaps.ResultBmp = Bitmap32();
    app.mesh.CellCount = 0;
    chooseKind(Kind::Spirograph);
    const Bitmap32& board = app.bitmaps.ResultBmp;
    ASSERT_EQ(board.width(), app.mesh.BoardWidth);
    ASSERT_EQ(board.height(), app.mesh.BoardHeight);
    EXPECT_EQ(board.pixel(0, 0).value & 0xFFFFFFu, 0u); // the frame
    EXPECT_GT(app.mesh.CellCount, 10);
}

// Tools > "Other languages ..." shows the invitation to translate the program.
TEST_F(ComposedChoices, OtherLanguagesMenuShowsTheInvitation) {
    App& app = *app_;
    dialogs_.shown.clear();
    qt::MenuBinder* menu = skin_->menuBar(app.form1);
    ASSERT_NE(menu, nullptr);
    QAction* other = menu->action(app.form1.Otherlanguages1);
    ASSERT_NE(other, nullptr);
    other->trigger();
    pump(20);
    const std::vector<QString> messages = dialogs_.messages();
    ASSERT_EQ(messages.size(), 1u);
    const QStringList lines = messages[0].split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "Hi.");
    EXPECT_EQ(lines[9], "Thank you !");
    EXPECT_EQ(dialogs_.shown.back().kind, ui::MessageKind::Information);
}

} // namespace
} // namespace tv::test
