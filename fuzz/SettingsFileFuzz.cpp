// The settings file as the program reads it at start-up, under any bytes.
#include "fuzz/FuzzHarness.h"
#include "shell/startup/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::App& app = tv::fuzz::FuzzApp();
    tv::fuzz::WriteInput(QStringLiteral("Tiravox.ini"), data, size);
    tv::ReadSettings(app);
    return 0;
}
