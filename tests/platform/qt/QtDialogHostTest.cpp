// The Qt dialog host shows real dialogs; here a queued step answers them as the user would.
#include "platform/qt/QtDialogHost.h"
#include "platform/qt/SafeApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tv;
using namespace tv::ui;

namespace {

// Runs answer on the modal dialog once it is up. Each pending attempt holds the answer; none holds
// itself, so the answer is freed once it has run.
template <typename D> void whenShown(std::function<void(D&)> answer) {
    using Answer = std::shared_ptr<std::function<void(D&)>>;
    // A static member function can name itself to queue the next attempt, which a plain lambda
    // cannot do.
    struct Attempt {
        static void run(const Answer& answer) {
            // The cast gives null both when no modal widget is up and when the one that is up is
            // not a D, so either case tries again 5 ms later. Nothing limits the number of
            // attempts: a dialog of another type keeps the polling going.
            if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget()))
                (*answer)(*dialog);
            else
                QTimer::singleShot(5, [answer] { run(answer); });
        }
    };
    // The zero timer fires once events are processed, which here happens inside the modal call
    // that follows. So whenShown has to come before the host call that opens the dialog; after it,
    // the call would wait with nobody to answer.
    QTimer::singleShot(0, [answer = std::make_shared<std::function<void(D&)>>(std::move(answer))] {
        Attempt::run(answer);
    });
}

// One row of the table: what is asked of the host, how the box must look, and the result for each
// of the two keys. onReturn tells the default button, onEscape the way out without a choice.
struct MessageCase {
    MessageKind kind;
    MessageButtons buttons;
    QMessageBox::Icon icon;
    const char* title;
    QMessageBox::StandardButtons shown;
    DialogResult onEscape;
    DialogResult onReturn;
};

class MessageBoxes : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageBoxes, KindAndButtonsShapeTheBox) {
    const MessageCase& c = GetParam();
    qt::QtDialogHost host;
    QMessageBox::Icon icon{};
    QString title, text;
    QMessageBox::StandardButtons buttons;
    whenShown<QMessageBox>([&](QMessageBox& box) {
        icon = box.icon();
        title = box.windowTitle();
        text = box.text();
        buttons = box.standardButtons();
        // The key goes last, after the box's properties are copied out, because it closes the box.
        // sendEvent delivers before it returns, so an event on the stack is enough.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &escape);
    });
    // The carriage return must be gone from the box's text, while the tags must come back as the
    // characters they are.
    DialogResult result = host.message(c.kind, "First line\r\nsecond <b>line</b>", c.buttons);
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(text, "First line\nsecond <b>line</b>");
    EXPECT_EQ(buttons, c.shown);
    EXPECT_EQ(result, c.onEscape);
}

TEST_P(MessageBoxes, ReturnAnswersTheDefaultButton) {
    const MessageCase& c = GetParam();
    qt::QtDialogHost host;
    whenShown<QMessageBox>([](QMessageBox& box) {
        // The key is sent to the box and not to a button, so the default button decides the
        // result.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&box, &enter);
    });
    EXPECT_EQ(host.message(c.kind, "Go on?", c.buttons), c.onReturn);
}

// YesNo and YesNoDefaultNo show the same buttons and both give No on Escape; Return tells them
// apart, with Yes for the first and No for the second. Adding Cancel moves the Escape result from
// No to Cancel.
INSTANTIATE_TEST_SUITE_P(
    QtDialogHost, MessageBoxes,
    ::testing::Values(MessageCase{MessageKind::Warning, MessageButtons::Ok, QMessageBox::Warning, "Warning",
                                  QMessageBox::Ok, DialogResult::Ok, DialogResult::Ok},
                      MessageCase{MessageKind::Error, MessageButtons::OkCancel, QMessageBox::Critical,
                                  "Error", QMessageBox::Ok | QMessageBox::Cancel, DialogResult::Cancel,
                                  DialogResult::Ok},
                      MessageCase{MessageKind::Information, MessageButtons::Ok, QMessageBox::Information,
                                  "Information", QMessageBox::Ok, DialogResult::Ok, DialogResult::Ok},
                      MessageCase{MessageKind::Confirmation, MessageButtons::YesNo, QMessageBox::Question,
                                  "Confirm", QMessageBox::Yes | QMessageBox::No, DialogResult::No,
                                  DialogResult::Yes},
                      MessageCase{MessageKind::Confirmation, MessageButtons::YesNoDefaultNo,
                                  QMessageBox::Question, "Confirm", QMessageBox::Yes | QMessageBox::No,
                                  DialogResult::No, DialogResult::No},
                      MessageCase{MessageKind::Confirmation, MessageButtons::YesNoCancel,
                                  QMessageBox::Question, "Confirm",
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  DialogResult::Cancel, DialogResult::Yes}));

TEST(QtDialogHost, MessageIsModalOverTheMainWindowAndReturnsTheClickedButton) {
    QMainWindow main;
    main.show();
    qt::QtDialogHost host;
    host.setParentWindow(&main);
    QWidget* parent = nullptr;
    whenShown<QMessageBox>([&](QMessageBox& box) {
        parent = box.parentWidget();
        // For these buttons Escape gives Cancel and Return gives Yes, so a No can come from
        // neither key's default and shows that the click itself was passed on.
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(host.message(MessageKind::Confirmation, "Save?", MessageButtons::YesNoCancel),
              DialogResult::No);
    EXPECT_EQ(parent, &main);
    whenShown<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(host.confirm("Overwrite?"));
}

// During start-up the splash, which stays on top of every window, is the window that is up: a box
// over it stays on top as well, or it would open hidden behind it.
TEST(QtDialogHost, AMessageOverAWindowThatStaysOnTopStaysOnTopToo) {
    for (const bool onTop : {true, false}) {
        QWidget window;
        // Set before show(), since changing window flags hides a widget that is already visible.
        window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        window.show();
        qt::QtDialogHost host;
        host.setParentWindow(&window);
        // Starts at the wrong value, so the check below holds only if the answer has read the flag
        // from the box.
        bool boxOnTop = !onTop;
        whenShown<QMessageBox>([&](QMessageBox& box) {
            boxOnTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box.button(QMessageBox::Ok)->click();
        });
        host.message(MessageKind::Warning, "Not opened at start", MessageButtons::Ok);
        EXPECT_EQ(boxOnTop, onTop) << onTop;
    }
}

// A box belongs to the window the person works in, so that it stacks above that window: the
// active one (the tool window over the main window too), else the main window; a box opened from a
// box belongs to that box.
TEST(QtDialogHost, MessageIsModalOverTheWindowItBelongsTo) {
    QMainWindow main;
    main.setObjectName("main");
    // Declared after its parent and so destroyed before it; in the other order main would delete a
    // child that lives on the stack.
    QWidget tool(&main, Qt::Tool);
    tool.setObjectName("tool");
    main.show();
    tool.show();
    qt::QtDialogHost host;
    host.setParentWindow(&main);
    struct Case {
        QWidget* active;
        QWidget* expected;
    };
    // The host's parent window stays main throughout, so the first case shows that an active tool
    // window takes precedence, and the last that main is the fallback when no window is active.
    const Case cases[] = {{&tool, &tool}, {&main, &main}, {nullptr, &main}};
    for (const Case& c : cases) {
        QApplication::setActiveWindow(c.active);
        QWidget* parent = nullptr;
        QMessageBox* outer = nullptr;
        QWidget* nestedParent = nullptr;
        // One timer answers the first box, another the box opened from it (a timer does not fire
        // again while its own handler runs).
        QTimer first, second;
        first.setInterval(5);
        second.setInterval(5);
        QObject::connect(&first, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            first.stop();
            outer = box;
            parent = box->parentWidget();
            // Started before the inner box opens, because the next call does not return until that
            // box has been answered.
            second.start();
            host.information("Inner");
            // Reached once the inner box is closed; this click then lets the outer call return.
            box->button(QMessageBox::Ok)->click();
        });
        QObject::connect(&second, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The outer box can still be the active modal widget when this fires, so it is passed
            // over until the inner one is up.
            if (!box || box == outer) return;
            second.stop();
            nestedParent = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        });
        first.start();
        host.information("Saved.");
        const std::string name = c.active ? c.active->objectName().toStdString() : "none";
        EXPECT_EQ(parent, c.expected) << name;
        // Both boxes are closed by now, so the pointers are compared and not followed.
        EXPECT_EQ(nestedParent, outer) << name;
    }
}

TEST(QtDialogHost, SaveDialogStartsInTheFolderAndAddsTheDefaultExtension) {
    QTemporaryDir dir;
    qt::QtDialogHost host;
    QString title, folder, suffix;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        folder = dialog.directory().absolutePath();
        suffix = dialog.defaultSuffix();
        dialog.selectFile("result");
        // QFileDialog makes accept() protected, but it is public in QDialog; being virtual, the
        // call still runs the file dialog's own version.
        static_cast<QDialog&>(dialog).accept(); // as the Save button does
    });
    // The proposed name is replaced by the "result" selected in the dialog, which has no
    // extension, so the suffix "png" taken from "*.png" makes it "result.png".
    FileDialogRequest request{"Save picture", "Pictures (*.png)", dir.path(), "proposed.png", "*.png"};
    std::optional<QString> chosen = host.saveFile(request);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(title, "Save picture");
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(suffix, "png");
    EXPECT_EQ(*chosen, QDir(dir.path()).absoluteFilePath("result.png"));

    // A rejected dialog gives an empty optional, not an empty path.
    whenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(host.openFile(request).has_value());
}

TEST(QtDialogHost, TextInputGivesTheTextOrNothing) {
    qt::QtDialogHost host;
    QString prompt;
    whenShown<QInputDialog>([&](QInputDialog& dialog) {
        prompt = dialog.labelText();
        // Checked before the next line overwrites it: the field must open with the text passed in.
        EXPECT_EQ(dialog.textValue(), "old");
        dialog.setTextValue("new");
        dialog.accept();
    });
    EXPECT_EQ(host.inputText("Rename", "Name:", "old"), std::optional<QString>("new"));
    EXPECT_EQ(prompt, "Name:");
    // Cancelling yields no value at all, so a caller can tell it from accepting "old" unchanged.
    whenShown<QInputDialog>([](QInputDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(host.inputText("Rename", "Name:", "old").has_value());
}

TEST(QtDialogHost, DefaultExtensionInAnyNotation) {
    // Surrounding spaces, the star and the dot all drop away, so " *.png " and "png" give the same
    // suffix.
    for (const char* ext : {"*.png", ".png", "png", " *.png "})
        EXPECT_EQ(qt::QtDialogHost::suffixOf(ext), "png") << ext;
    EXPECT_EQ(qt::QtDialogHost::suffixOf(""), "");
}

TEST(SafeApplication, DescribesWhatEscaped) {
    EXPECT_EQ(qt::SafeApplication::describe(std::make_exception_ptr(std::runtime_error("Out of range"))),
              "Out of range");
    // A thrown int carries no message of its own, so the test asks for some text without fixing
    // its wording.
    EXPECT_FALSE(qt::SafeApplication::describe(std::make_exception_ptr(42)).isEmpty());
}

} // namespace
