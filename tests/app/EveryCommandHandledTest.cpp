// After start-up every button and every menu command of every window does something: one without a
// click handler is a command the user can choose that is silently lost.
#include "core/App.h"
#include "platform/ui/Button.h"
#include "platform/ui/MenuItem.h"
#include "shell/languages/LanguageIO.h"
#include "tests/support/ComposedProgram.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

class EveryCommandHandled : public ComposedProgram {
protected:
    void SetUp() override { compose(200); }
    std::vector<ui::Form*> forms() {
        App& a = *app_;
        return {&a.form1, &a.form2, &a.form3, &a.form5, &a.splash, &a.helpForm};
    }
};

TEST_F(EveryCommandHandled, EveryButtonHasAHandler) {
    QStringList unhandled;
    int buttons = 0;
    for (ui::Form* form : forms())
        form->forEachDescendant([&](ui::Control& control) {
            auto* button = dynamic_cast<ui::Button*>(&control);
            if (!button) return;
            ++buttons;
            if (!button->OnClick) unhandled << form->name() + QStringLiteral(" > ") + button->name();
        });
    EXPECT_GT(buttons, 0) << "the walk saw no button";
    EXPECT_TRUE(unhandled.isEmpty()) << unhandled.join(QStringLiteral("\n")).toStdString();
}

// A sub-menu opens its items, a separator is no command: every other item is a leaf to be handled.
void collectUnhandledLeaves(const ui::MenuItem& item, const QString& path, int& leaves,
                            QStringList& unhandled) {
    for (int i = 0; i < item.count(); ++i) {
        const ui::MenuItem& sub = item.item(i);
        const QString subPath = path + QStringLiteral(" > ") + sub.name();
        if (sub.count() > 0) {
            collectUnhandledLeaves(sub, subPath, leaves, unhandled);
        } else if (!sub.isSeparator()) {
            ++leaves;
            if (!sub.OnClick) unhandled << subPath;
        }
    }
}

TEST_F(EveryCommandHandled, EveryMenuLeafHasAHandler) {
    // The language sub-menu lists the language files beside the program; none stand beside the
    // test program, so it is filled from the ones the program is installed with.
    app_->folders.LanguageDir = QStringLiteral(TIRAVOX_SOURCE_DIR "/resources/Languages");
    BuildLanguageMenu(*app_);
    ASSERT_GT(app_->form1.Language1.count(), 0);
    QStringList unhandled;
    int leaves = 0;
    for (ui::Form* form : forms())
        if (ui::MenuItem* bar = form->menuBar())
            collectUnhandledLeaves(*bar, form->name(), leaves, unhandled);
    EXPECT_GT(leaves, 0) << "the walk saw no menu command";
    EXPECT_TRUE(unhandled.isEmpty()) << unhandled.join(QStringLiteral("\n")).toStdString();
}

} // namespace
} // namespace tv::test
