#pragma once
#include "platform/io/FileIdentity.h"
#include "platform/io/IniFile.h"

#include <QString>
#include <memory>

namespace tv::io {

// The last reading of a file, handed out again while the file stays that version (the same
// FileIdentity), so that readers one after the other parse a large file once. A file written
// within a tick of the file system's clock before the read is not kept: file times advance in
// ticks of the kernel's coarse clock, and a write of the same size in that tick would keep
// every figure of the identity. One cache is used from one thread.
class IniFileCache {
public:
    std::shared_ptr<const IniFile> read(const QString& path);
    void forget() { *this = {}; }

    static constexpr long long kFileClockTickNs = 50'000'000;

private:
    QString path_;
    FileIdentity identity_;
    std::shared_ptr<const IniFile> ini_;
};

} // namespace tv::io
