#pragma once
// The main of a benchmark program that works on files: a private temporary folder for its
// files, the benchmarks, then the folder removed. Returns main's exit status.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zr90::bench {

inline int runInScratch(int argc, char** argv, const char* name,
                        std::filesystem::path& scratch,
                        const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    std::string pattern = (base / (std::string(name) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("temporary directory");
        return 1;
    }
    scratch = pattern;
    benchmark::Initialize(&argc, argv);
    int status = 1;
    if (!benchmark::ReportUnrecognizedArguments(argc, argv)) {
        benchmark::RunSpecifiedBenchmarks();
        status = 0;
    }
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return status;
}

} // namespace zr90::bench
