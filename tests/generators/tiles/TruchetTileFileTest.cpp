// "Load Truchet tile" reads its picture as the source picture is read.
#include "generators/tiles/TruchetPanel.h"
#include "tests/support/TestApp.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>

namespace tv {
namespace {

// Fills a square picture with repeatable noise, one generator step per pixel, the upper 24 bits
// becoming the colour under an opaque alpha. Noise hardly compresses, so a large side gives a
// large file to read, and different seeds give different pictures.
QString noisePng(const QString& path, int side, std::uint32_t seed) {
    QImage image(side, side, QImage::Format_RGB32);
    std::uint32_t state = seed;
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            row[x] = 0xFF000000u | ((state = state * 1664525u + 1013904223u) >> 8);
    }
    image.save(path);
    return path;
}

TEST(TruchetTileFile, IsReadWhileTheWindowAnswersAndCanBeCancelled) {
    test::TestApp t;
    App& app = t.app;
    const QString path = noisePng(t.dir.filePath("tile.png"), 1500, 7);
    const QString other = noisePng(t.dir.filePath("other.png"), 1500, 99);

    int pumps = 0;
    // Runs while the file is being read; the loading flag is checked on the first call only, and
    // the count proves that the window was served at all.
    t.onPump = [&] {
        if (pumps++ == 0) {
            EXPECT_TRUE(app.pictures.Loading);
        }
    };
    ASSERT_TRUE(LoadTruchetTileFile(app, path));
    EXPECT_GT(pumps, 0);
    EXPECT_FALSE(app.pictures.Loading);
    const QImage board = app.tiles.Board.image();

    // Cancelling returns false like a failed read but shows no message. The second picture has
    // another seed, so a replaced board would show up in the comparison below.
    t.onPump = [&] { app.pictures.CancelLoad = true; };
    EXPECT_FALSE(LoadTruchetTileFile(app, other));
    EXPECT_TRUE(t.dialogs.messages().empty());
    EXPECT_EQ(app.tiles.Board.image(), board);
}

// A tile that cannot be read is refused with its file's name and the reason; the board stays.
TEST(TruchetTileFile, ARefusedTileNamesItsFile) {
    test::TestApp t;
    App& app = t.app;
    // The message is built from this text, so the test sets its own wording to compare with.
    app.texts.VariableTexts[86] = QStringLiteral("could not be opened.");
    ASSERT_TRUE(LoadTruchetTileFile(app, noisePng(t.dir.filePath("tile.png"), 40, 7)));
    const QImage board = app.tiles.Board.image();
    const QString damaged = t.dir.filePath("tile-damaged.png");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The 8-byte PNG signature is followed by 13 bytes of plain text, 21 in all. The enclosing
        // block closes the file, so the bytes are written out before it is loaded.
        f.write(QByteArray("\x89PNG\r\n\x1a\nnot a picture", 21));
    }
    EXPECT_FALSE(LoadTruchetTileFile(app, damaged));
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    EXPECT_TRUE(t.dialogs.messages()[0].startsWith(QStringLiteral("\"tile-damaged.png\" could not be opened. (")))
        << t.dialogs.messages()[0].toStdString();
    EXPECT_EQ(app.tiles.Board.image(), board);
}

} // namespace
} // namespace tv
