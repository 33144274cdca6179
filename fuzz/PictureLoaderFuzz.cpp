// The picture loader's own checks (regular file, declared size against memory, PDF first page)
// and the source-picture steps after them, under any bytes.
#include "fuzz/FuzzHarness.h"
#include "platform/io/PictureFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::fuzz::FuzzApp();
    const QString path = tv::fuzz::WriteInput(QStringLiteral("picture"), data, size);
    QString error;
    // 256 MB stands for the memory of the machine, so a file declaring a huge picture is refused
    // by the check rather than by the fuzzer's memory limit.
    const QImage image = tv::io::readPicture(path, &error, std::uint64_t(256) * 1024 * 1024);
    if (image.isNull() == error.isEmpty()) __builtin_trap(); // a failure always says why
    return 0;
}
