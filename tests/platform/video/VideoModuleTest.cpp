#include "platform/io/ModuleLoader.h"
#include "platform/video/EncoderOptions.h"
#include "platform/video/VideoEncoder.h"
#include "platform/video/VideoFileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv::media;

namespace {

// Points the module search at a folder of the test's own for its lifetime.
struct ModuleFolderOverride {
    explicit ModuleFolderOverride(const QString& folder) { tv::io::SetModuleFolders({folder}); }
    ~ModuleFolderOverride() { tv::io::SetModuleFolders({}); }
};

struct BrokenModuleCase {
    const char* name;
    QByteArray moduleBytes; // written as the module file; empty: no file at all
    QString reasonPart;     // found in the error after "video encoding is not available: "
};

class VideoModuleMissing : public ::testing::TestWithParam<BrokenModuleCase> {};

// Without a loadable module nothing is written, each place that uses it says why, and once the
// module is found again video works.
TEST_P(VideoModuleMissing, EveryUseSaysWhyAndNothingIsWritten) {
    QTemporaryDir modules, out;
    ASSERT_TRUE(modules.isValid() && out.isValid());
    if (!GetParam().moduleBytes.isEmpty()) {
        QFile f(modules.filePath(QString::fromUtf8(kVideoModuleFile)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().moduleBytes);
    }
    const QString target = out.filePath(QStringLiteral("clip.mp4"));
    {
        ModuleFolderOverride folder(modules.path());
        const QString prefix = QStringLiteral("video encoding is not available: ");
        const QString why = VideoFileWriter::moduleError();
        EXPECT_TRUE(why.startsWith(prefix)) << why.toStdString();
        EXPECT_TRUE(why.contains(GetParam().reasonPart)) << why.toStdString();
        EXPECT_FALSE(VideoFileWriter::encoderAvailable(QStringLiteral("libx264rgb")));

        VideoFileWriter writer;
        VideoFileSettings s;
        s.path = target;
        s.width = 64;
        s.height = 48;
        EXPECT_FALSE(writer.open(s));
        EXPECT_FALSE(writer.isOpen());
        EXPECT_EQ(writer.errorString(), why);

        VideoEncoder encoder;
        FrameInput input;
        const int task = encoder.AddTask(input, InputOptionsText(25, 64, 48));
        ASSERT_GE(task, 0);
        EXPECT_LT(encoder.SetOutput(task, target, OutputOptionsText("libx264rgb", 25, 64, 48, QString(), 0)), 0);
        EXPECT_EQ(encoder.lastError(), why);
    }
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    EXPECT_EQ(VideoFileWriter::moduleError(), QString());
    EXPECT_TRUE(VideoFileWriter::encoderAvailable(QStringLiteral("libx264rgb")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoModuleMissing,
    ::testing::Values(BrokenModuleCase{"NoFile", {}, QStringLiteral("libtiravox_ffmpeg.so is in none of")},
                      BrokenModuleCase{"NotALibrary", QByteArray("not a shared object\n"),
                                       QStringLiteral("libtiravox_ffmpeg.so")}),
    [](const auto& info) { return std::string(info.param.name); });

// The module is refused when it was built for another interface or lacks the factory; the build's
// own module is found beside the test program without any folder given.
TEST(VideoModuleLoader, RefusesAModuleOfAnotherInterface) {
    QString error;
    tv::io::Module own(kVideoModuleFile, kVideoModuleFactory, kVideoModuleVersion);
    EXPECT_NE(own.instance(&error), nullptr) << error.toStdString();

    tv::io::Module newer(kVideoModuleFile, kVideoModuleFactory, kVideoModuleVersion + 1);
    EXPECT_EQ(newer.instance(&error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("built for another version"))) << error.toStdString();

    tv::io::Module unnamed(kVideoModuleFile, "NoSuchFactory", kVideoModuleVersion);
    EXPECT_EQ(unnamed.instance(&error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("has no NoSuchFactory"))) << error.toStdString();
}

} // namespace
