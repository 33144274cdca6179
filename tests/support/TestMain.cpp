// Test entry: a QApplication exists for the whole run (offscreen), so the Qt skin and the
// picture code can be tested without a screen.
#include "platform/io/PictureReadProcess.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The picture reader decodes in a process started from this executable.
    if (const int read = tv::io::ReadPictureIfAsked(argc, argv); read >= 0) return read;
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
