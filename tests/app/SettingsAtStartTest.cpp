// The settings file read at start and written at the close, through the whole composed program.
#include "core/App.h"
#include "platform/io/IniFile.h"
#include "platform/io/StandardFolders.h"
#include "tests/support/ComposedProgram.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

class SettingsAtStart : public ComposedProgram {
protected:
    // Writes the settings file where the program started with this home folder looks for it.
    QString writeSettings(const QByteArray& text) {
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", home_.path().toUtf8());
        const QString folder = io::StandardFolders::documents() + QStringLiteral("/ORV/Tiravox");
        qputenv("HOME", home);
        EXPECT_TRUE(folder.startsWith(home_.path())) << folder.toStdString();
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/Tiravox.ini");
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        return file;
    }
};

// The settings file carries the pen width in [Settings] and no pendulum sections (the program never
// writes them there); reading those sections must not put back their default of 1.
TEST_F(SettingsAtStart, PenWidthSurvivesTheStartAndIsWrittenBack) {
    const QString file = writeSettings("[Settings]\r\nPen width=3\r\nLanguage=English\r\n");
    compose(200);
    App& app = *app_;
    ASSERT_EQ(app.folders.settingsFile(), file);
    EXPECT_EQ(app.form1.LineSpin.value(), 3);
    ASSERT_TRUE(app.form1.close());
    const io::IniFile written(file);
    EXPECT_EQ(written.readInteger(QStringLiteral("Settings"), QStringLiteral("Pen width"), 0), 3);
    EXPECT_FALSE(written.sectionExists(QStringLiteral("Harmonics")));
}

} // namespace
} // namespace tv::test
