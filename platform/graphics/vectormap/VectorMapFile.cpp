/*
 * Turns a vector map into a little-endian file and back. Both directions go through the byte
 * helpers, so the layout does not depend on the processor's byte order. Saving streams header,
 * body and tail into an atomic save. Loading checks the header and the exact file size before it
 * reads the body, then fills a separate map and moves it over the caller's only at the end.
 */
#include "platform/graphics/vectormap/VectorMapFile.h"

#include "platform/io/SafeFiles.h"

#include <QFile>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace tv {

namespace {

constexpr char16_t kMagic[] = u"yfqLhseM";
constexpr int kMagicChars = 8;
constexpr qint32 kVersion = 2;
constexpr quint32 kLeadWord = 0x02000000u;

void putU32(char* out, quint32 v) {
    out[0] = char(v & 0xFF);
    out[1] = char((v >> 8) & 0xFF);
    out[2] = char((v >> 16) & 0xFF);
    out[3] = char(v >> 24);
}
void putU32(QByteArray& out, quint32 v) {
    char bytes[4];
    putU32(bytes, v);
    out.append(bytes, 4);
}
quint32 getU32(const char* p) {
    // Read as unsigned char, because a plain char of 0x80 or more may be negative and would spread
    // its sign over the higher bytes.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

void fail(QString* error, const QString& text) {
    if (error) *error = text;
}

} // namespace

bool SaveVectorMap(const VectorMap& map, const QString& path, QString* error, const std::atomic<bool>* stop) {
    QByteArray head;
    putU32(head, kLeadWord);
    for (int i = 0; i < kMagicChars; ++i) {
        // Low byte first, then the high byte, whatever the processor's order.
        head.append(char(kMagic[i] & 0xFF));
        head.append(char(kMagic[i] >> 8));
    }
    putU32(head, quint32(kVersion));
    putU32(head, quint32(map.width()));
    putU32(head, quint32(map.height()));
    bool stopped = false;
    const bool saved = io::SaveFileAtomically(
        path,
        [&](QIODevice& device) {
            if (device.write(head) != head.size()) return false;
            // The body in pieces of about a megabyte: a large map needs no second copy in memory.
            constexpr std::size_t kPiece = 1 << 17;
            QByteArray piece(qsizetype(8 * kPiece), Qt::Uninitialized);
            const std::vector<FixedVector>& vectors = map.vectors();
            for (std::size_t at = 0; at < vectors.size(); at += kPiece) {
                // Checked before each piece; returning false makes the save fail, and stopped
                // tells this case from a write error.
                if (stop && stop->load(std::memory_order_relaxed)) {
                    stopped = true;
                    return false;
                }
                const std::size_t n = std::min(kPiece, vectors.size() - at);
                char* out = piece.data();
                for (std::size_t k = 0; k < n; ++k, out += 8) {
                    const FixedVector& v = vectors[at + k];
                    // A float keeps 24 significant bits, so values up to 2^24 (256 pixels) are
                    // stored exactly and larger ones may lose low bits; 98304 becomes 1.5.
                    putU32(out, std::bit_cast<quint32>(float(v.x) / float(kFixedOne)));
                    putU32(out + 4, std::bit_cast<quint32>(float(v.y) / float(kFixedOne)));
                }
                if (device.write(piece.constData(), qint64(8 * n)) != qint64(8 * n)) return false;
            }
            // The two closing integers; loading counts their bytes in the file size but does not
            // read them.
            const char tail[8] = {};
            return device.write(tail, 8) == 8;
        },
        error);
    // Set after the save, so that this text replaces whatever reason the save itself gave.
    if (stopped) fail(error, QStringLiteral("stopped"));
    return saved;
}

bool LoadVectorMap(VectorMap& map, const QString& path, QString* error, qint64 maxPixels) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, file.errorString());
        return false;
    }
    const QByteArray head = file.read(32);
    if (head.size() != 32) {
        fail(error, QStringLiteral("the file is too short"));
        return false;
    }
    const char* p = head.constData();
    QString magic;
    for (int i = 0; i < kMagicChars; ++i)
        magic.append(QChar(char16_t(quint8(p[4 + 2 * i]) | (quint8(p[5 + 2 * i]) << 8))));
    if (getU32(p) != kLeadWord || magic.compare(QString::fromUtf16(kMagic), Qt::CaseInsensitive) != 0) {
        fail(error, QStringLiteral("not a vector map file"));
        return false;
    }
    if (qint32(getU32(p + 20)) != kVersion) {
        fail(error, QStringLiteral("unknown vector map version"));
        return false;
    }
    // Read as signed 32-bit numbers but multiplied as 64-bit ones, so a negative size is refused
    // and the product cannot overflow.
    const qint64 width = qint32(getU32(p + 24));
    const qint64 height = qint32(getU32(p + 28));
    if (width <= 0 || height <= 0 || width * height > maxPixels) {
        fail(error, QStringLiteral("the map size %1 x %2 is not accepted").arg(width).arg(height));
        return false;
    }
    // A 2 x 1 map must have 40 + 16 = 56 bytes. Tested before the body is read, so a header that
    // claims too much allocates nothing.
    if (file.size() != VectorMapFileSize(int(width), int(height))) {
        fail(error, QStringLiteral("the file size does not fit a %1 x %2 map").arg(width).arg(height));
        return false;
    }
    const QByteArray body = file.read(8 * width * height);
    if (body.size() != 8 * width * height) {
        fail(error, QStringLiteral("the file is too short"));
        return false;
    }
    VectorMap loaded{int(width), int(height)};
    const char* b = body.constData();
    for (FixedVector& v : loaded.vectors()) {
        const float fx = std::bit_cast<float>(getU32(b));
        const float fy = std::bit_cast<float>(getU32(b + 4));
        b += 8;
        // Below 32768 in size, the product with 65536 stays inside 32 bits; NaN and infinity have
        // no integer value.
        if (!std::isfinite(fx) || !std::isfinite(fy) || std::fabs(fx) >= 32768.f ||
            std::fabs(fy) >= 32768.f) {
            fail(error, QStringLiteral("a vector is out of range"));
            return false;
        }
        // Half to even, as every rounding of the program.
        v = {std::int32_t(std::nearbyint(double(fx) * kFixedOne)),
             std::int32_t(std::nearbyint(double(fy) * kFixedOne))};
    }
    map = std::move(loaded);
    return true;
}

} // namespace tv
