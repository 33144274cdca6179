// "Load Truchet tile" reads its picture as the source picture is read.
#include "generators/tiles/TruchetPanel.h"
#include "tests/support/TestApp.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>

namespace tv {
namespace {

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
    t.onPump = [&] {
        if (pumps++ == 0) {
            EXPECT_TRUE(app.pictures.Loading);
        }
    };
    ASSERT_TRUE(LoadTruchetTileFile(app, path));
    EXPECT_GT(pumps, 0);
    EXPECT_FALSE(app.pictures.Loading);
    const QImage board = app.tiles.Board.image();

    t.onPump = [&] { app.pictures.CancelLoad = true; };
    EXPECT_FALSE(LoadTruchetTileFile(app, other));
    EXPECT_TRUE(t.dialogs.messages().empty());
    EXPECT_EQ(app.tiles.Board.image(), board);
}

} // namespace
} // namespace tv
