// "Load Truchet tile" under any bytes: the picture is read, thresholded into the drawboard and
// shrunk to the tile preview; the board keeps its size whatever the picture's size or aspect.
#include "fuzz/FuzzHarness.h"
#include "generators/tiles/TruchetPanel.h"
#include "platform/io/PictureFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::App& app = tv::fuzz::FuzzApp();
    const QString path = tv::fuzz::WriteInput(QStringLiteral("tile"), data, size);
    // 32 MB stands for the machine's memory: a picture declaring more is refused there (the
    // picture loader's target explores those checks), and the tile steps run on the rest, small
    // enough that each input takes a second at most in the instrumented build.
    QString error;
    if (tv::io::readPicture(path, &error, std::uint64_t(32) * 1024 * 1024).isNull()) return 0;
    const int side = app.tiles.Board.width();
    if (!tv::LoadTruchetTileFile(app, path)) return 0;
    if (side > 0 && app.tiles.Board.width() != side) __builtin_trap();
    if (app.form1.TruchetTile32.picture().width() != app.form1.TsuroSizeBar.position()) __builtin_trap();
    return 0;
}
