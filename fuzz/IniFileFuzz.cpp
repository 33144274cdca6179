// The ini reader and writer under any bytes: every read kind on every key, then a write and a
// re-read of what was written.
#include "platform/io/IniFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tv::io::IniFile;
    IniFile ini = IniFile::fromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const QString& section : ini.sections()) {
        for (const QString& key : ini.keys(section)) {
            (void)ini.readString(section, key);
            (void)ini.readInteger(section, key, -1);
            (void)ini.readBool(section, key);
            (void)ini.readFloat(section, key);
        }
    }
    ini.writeString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("a\r\n[b]\r\nc=d"));
    IniFile again = IniFile::fromBytes(ini.toBytes());
    if (again.keys(QStringLiteral("Fuzz")).size() != 1) __builtin_trap(); // a value added a key
    return 0;
}
