// Bricks libraries and recipes under any bytes; a library that reads is used for a small plan of
// each kind, so its sizes, counts and availabilities reach the code that lays the bricks.
#include "core/Random.h"
#include "engine/progress/ProgramProgress.h"
#include "fuzz/FuzzHarness.h"
#include "generators/bricks/BrickLibraryReader.h"
#include "generators/bricks/MakeBrickPlan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::fuzz::FuzzApp();
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)tv::ReadBrickRecipes(text);
    const std::optional<tv::BrickLibrary> lib = tv::ReadBrickLibrary(text);
    if (!lib) return 0;

    tv::Bitmap32 source(12, 9);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, tv::Pixel32::fromRgb(x * 20, y * 28, (x * y) % 256));
    tv::Bitmap32 stud(5, 5, tv::Pixel32::fromRgb(230, 230, 230));
    tv::Random random;
    random.seed(7);
    tv::Progress progress;
    const bool abort = false;
    for (bool lego : {true, false}) {
        tv::BrickPlanParams params;
        params.lego = lego;
        params.gridWidth = 6;
        params.gridHeight = 4;
        params.cellSize = 4;
        params.dither = true;
        params.checked.assign(lib->PaletteRGB.size(), true);
        (void)tv::MakeBrickPlan(source, *lib, stud, params, random, progress, abort);
    }
    return 0;
}
