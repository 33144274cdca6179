// Language files as the program loads them from the language menu, under any bytes.
#include "fuzz/FuzzHarness.h"
#include "shell/languages/LanguageIO.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::App& app = tv::fuzz::FuzzApp();
    const QString path = tv::fuzz::WriteInput(QStringLiteral("Languages/Fuzz.lan"), data, size);
    tv::LoadLanguage(app, path);
    return 0;
}
