#pragma once
// One run of bench/savetxt_bench.py: numpy.savetxt of a recording's records, the yardstick of
// the text and CSV export benchmarks. Returns the seconds the script reports (wall-clock, or
// processor seconds with `cpuTime`), or -1 when it could not run.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zr90::bench {

inline double runSavetxt(const std::string& python, const std::filesystem::path& script,
                         const std::filesystem::path& recording, int channels,
                         const std::filesystem::path& output, bool cpuTime) {
    const std::string command = "'" + python + "' '" + script.string() + "' '" +
                                recording.string() + "' " + std::to_string(channels) + " '" +
                                output.string() + "'" + (cpuTime ? " --cpu" : "");
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1.0;
    double seconds = -1.0;
    char line[128] = {};
    if (std::fgets(line, sizeof line, pipe))
        seconds = std::strtod(line, nullptr);
    ::pclose(pipe);
    return seconds > 0 ? seconds : -1.0;
}

} // namespace zr90::bench
