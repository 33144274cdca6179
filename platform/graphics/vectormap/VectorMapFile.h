#pragma once
#include "platform/graphics/vectormap/VectorMap.h"

#include <QString>
#include <atomic>

namespace tv {

// The vector map file (*.msh), all integers little-endian: 4 bytes 00 00 00 02, the text
// "yfqLhseM" in UTF-16LE, the integer 2, width, height, then per vector X and Y as 32-bit IEEE
// floats (the 16.16 value / 65536), and two integers 0 at the end.
inline constexpr qint64 kVectorMapFileOverhead = 40;
constexpr qint64 VectorMapFileSize(int width, int height) {
    return kVectorMapFileOverhead + 8 * qint64(width) * qint64(height);
}

// Written crash-safely (the old file stays whole on any failure). A stop flag, when given, is
// polled between pieces of the body: once set, the save ends early and writes nothing.
bool SaveVectorMap(const VectorMap& map, const QString& path, QString* error = nullptr,
                   const std::atomic<bool>* stop = nullptr);
// Reads a file written by SaveVectorMap. The map is replaced only when the whole file is sound:
// the magic (compared without case), the version, a size that fits the header exactly. Files of
// more than maxPixels vectors are refused before anything is allocated.
bool LoadVectorMap(VectorMap& map, const QString& path, QString* error = nullptr,
                   qint64 maxPixels = 64'000'000);

} // namespace tv
