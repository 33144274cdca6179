#pragma once
#include <QString>
#include <QStringList>

namespace tv::io {

// Libraries that only one feature needs (FFmpeg, ...) are built as modules of ours and loaded
// when the feature is first used, so start-up does not pay for them. A module is looked for only
// in the program's own folder, then in ../lib/tiravox beside it: never in a folder taken from the
// environment or the working directory, which would let outside input choose the code that runs.
// Replaces the folders searched (tests point it at an empty folder); an empty list restores the
// program's own. Modules are looked for again on their next use.
void SetModuleFolders(const QStringList& folders);

// One module file, loaded on first use and never unloaded (objects it made may outlive any
// caller). The factory symbol is an extern "C" function taking the interface version the
// program was built with and answering null when the module was built for another one.
class Module {
public:
    Module(const char* fileName, const char* factorySymbol, int interfaceVersion)
        : fileName_(fileName), symbol_(factorySymbol), version_(interfaceVersion) {}

    // The module's object, or null with the reason in `error`; thread-safe.
    void* instance(QString* error);

private:
    const char* fileName_;
    const char* symbol_;
    int version_;
    int generation_ = -1; // of the folders last searched
    void* instance_ = nullptr;
    QString error_;
};

} // namespace tv::io
