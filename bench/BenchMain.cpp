// The one entry point of the benchmark program; every other file here only registers benchmarks
// (and cases that run in a fresh process, bench/ChildProcess.h).
#include "bench/ChildProcess.h"
#include "platform/io/PictureReadProcess.h"
#include "platform/io/PictureMemory.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (const int read = tv::io::ReadPictureIfAsked(argc, argv); read >= 0) return read;
    tv::io::ReuseDroppedPictureMemory();
    // Started again by runInChild: run that one case and report.
    const int child = bench::runChildCaseIfAsked(argc, argv);
    if (child >= 0) return child;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
