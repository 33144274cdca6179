// Start-up reads its own pictures (the icon, the menu bar's extension icon, the built-in start
// picture) by their known format: a reader that finds the format from the contents loads every
// image plugin and the libraries they need to ask it first, which the window does not need yet.
// What a process has loaded cannot be undone, so the start runs in a fresh process of this test
// program, which runs only the disabled test below and lists the plugins it then holds.
#include "tests/support/ComposedProgram.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

constexpr char kChildVariable[] = "TIRAVOX_TEST_START_PLUGINS";

// The image plugins mapped into this process.
QStringList loadedImagePlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no /proc/self/maps)")};
    QSet<QString> names;
    const QRegularExpression plugin(QStringLiteral("/imageformats/(lib[^/\\s]+\\.so)"));
    QTextStream in(&maps);
    for (QString line; in.readLineInto(&line);)
        if (const QRegularExpressionMatch m = plugin.match(line); m.hasMatch()) names.insert(m.captured(1));
    QStringList out(names.begin(), names.end());
    out.sort();
    return out;
}

class StartUpImagePlugins : public ComposedProgram {};

// Run only in the child: the whole start-up, then the plugins it loaded.
TEST_F(StartUpImagePlugins, DISABLED_InAFreshProcess) {
    if (!qEnvironmentVariableIsSet(kChildVariable)) GTEST_SKIP() << "run by StartLoadsOnlyTheJpegReader";
    compose(300);
    ASSERT_TRUE(app_->flags.PictureLoaded); // the built-in start picture
    std::printf("plugins: %s\n", qPrintable(loadedImagePlugins().join(QLatin1Char(' '))));
    EXPECT_EQ(loadedImagePlugins(), QStringList{QStringLiteral("libqjpeg.so")});
}

TEST(StartUpImagePluginsCheck, StartLoadsOnlyTheJpegReader) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("/proc/self/exe"),
                {QStringLiteral("--gtest_filter=StartUpImagePlugins.DISABLED_InAFreshProcess"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(120'000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
} // namespace tv::test
