#pragma once
// The whole program composed as main() composes it, on real Qt windows (offscreen), with a fresh
// home folder and the built-in English texts (no language files stand beside the test program).
#include "app/Composition.h"
#include "core/App.h"
#include "platform/qt/Skin.h"
#include "platform/qt/bindings/MenuBinder.h"
#include "shell/languages/LanguageIO.h"
#include "tests/support/ScriptedDialogHost.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace tv::test {

class ComposedProgram : public ::testing::Test {
protected:
    // Composes the program and lets its start-up run for startMs.
    void compose(int startMs) {
        savedHome_ = qgetenv("HOME");
        ASSERT_TRUE(home_.isValid());
        qputenv("HOME", home_.path().toUtf8());
        app_ = std::make_unique<App>(dialogs_);
        skin_ = ComposeProgram(*app_, dialogs_);
        LoadBuiltinLanguage(*app_);
        pump(startMs);
        if (!app_->flags.FormActivated) app_->form1.activate(); // no window manager offscreen
    }
    // Opens a picture through File > New source picture, the open dialog answering with path, and
    // lets the load run for waitMs.
    void openFromFileMenu(const QString& path, int waitMs = 50) {
        dialogs_.fileReplies.push_back(path);
        qt::MenuBinder* menu = skin_->menuBar(app_->form1);
        ASSERT_NE(menu, nullptr);
        QAction* open = menu->action(app_->form1.NewSourceMenu);
        ASSERT_NE(open, nullptr);
        open->trigger();
        pump(waitMs);
    }
    void TearDown() override {
        skin_.reset();
        app_.reset();
        if (!savedHome_.isNull()) qputenv("HOME", savedHome_);
    }
    // Lets the Qt event loop run for ms milliseconds.
    static void pump(int ms, int stepMs = 10) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, stepMs);
    }

    QTemporaryDir home_;
    QByteArray savedHome_;
    ScriptedDialogHost dialogs_;
    std::unique_ptr<App> app_;
    std::unique_ptr<qt::Skin> skin_;
};

// The composed program set for a small video export: 240 x 180 at 15 frames a second, written into
// the test's home, the finished video not opened in a player.
class ComposedVideoExport : public ComposedProgram {
protected:
    void SetUp() override {
        compose(200);
        app_->shell.StatusPanelsSized = false;
        MainWindow& f = app_->form1;
        f.CBOpenPlayer.setChecked(false);
        f.VideoSizeBox.setItemIndex(1); // 240 x 180
        f.FramerateBox.setItemIndex(0); // 15 fps
        app_->folders.DesktopDir = home_.path();
    }
};

} // namespace tv::test
