// Goo mesh files (*.msh) under any bytes; a map that loads is sampled everywhere, also with
// vectors far outside it, as the warp does.
#include "fuzz/FuzzHarness.h"
#include "platform/graphics/vectormap/VectorMapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::fuzz::FuzzApp();
    const QString path = tv::fuzz::WriteInput(QStringLiteral("undo~.msh"), data, size);
    tv::VectorMap map;
    QString error;
    // The cap stands for the working picture's size; larger declared sizes must be refused
    // before anything is allocated.
    if (!tv::LoadVectorMap(map, path, &error, 4'000'000)) {
        if (error.isEmpty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    const std::int32_t extremes[] = {0, 65536, -65536, 0x7FFFFFFF, -0x7FFFFFFF - 1};
    for (std::int32_t fx : extremes)
        for (std::int32_t fy : extremes)
            (void)map.sample(fx, fy);
    for (int y = 0; y < map.height(); y += std::max(1, map.height() / 8))
        for (int x = 0; x < map.width(); x += std::max(1, map.width() / 8))
            (void)map.sample(map.at(x, y).x, map.at(x, y).y);
    return 0;
}
