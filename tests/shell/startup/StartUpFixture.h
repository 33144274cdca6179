/*
 * Gives start-up tests a program state cut off from the real user's files. SetUp points HOME at a
 * temporary folder and only then builds the TestApp; TearDown drops the program and restores the
 * environment. The settings helpers work on the ini file below that folder, so a test can prepare
 * it before start-up code runs.
 */
#pragma once
#include "tests/support/TestApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace tv::test {

// A program state whose home folder is a fresh temporary one, so the settings folder, the
// pictures folder and the desktop all live inside the test's own folder.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedHome_ = qgetenv("HOME");
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        ASSERT_TRUE(home_.isValid());
        qputenv("HOME", home_.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        t_ = std::make_unique<TestApp>();
    }
    void TearDown() override {
        // The program goes first, while HOME still names the temporary folder.
        t_.reset();
        qputenv("HOME", savedHome_);
        // Absent and empty both read as empty here, and both end as unset.
        if (savedConfig_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig_);
    }
    App& app() { return t_->app; }
    ScriptedDialogHost& dialogs() { return t_->dialogs; }
    QString settingsDir() const { return home_.path() + QStringLiteral("/Documents/ORV/Tiravox"); }
    QString settingsFile() const { return settingsDir() + QStringLiteral("/Tiravox.ini"); }
    void writeSettings(const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(settingsDir()));
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray readSettings() const {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir home_;
    std::unique_ptr<TestApp> t_;

private:
    QByteArray savedHome_;
    QByteArray savedConfig_;
};

} // namespace tv::test
