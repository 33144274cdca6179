// After start-up every button of every window does something: a button without a click handler is
// a command the user can choose that is silently lost.
#include "core/App.h"
#include "platform/ui/Button.h"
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

} // namespace
} // namespace tv::test
