#pragma once
// The processor seconds (user and system) another process has used so far, from its
// /proc/PID/stat.

#include <fstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace zr90::bench {

inline double processCpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 1; stat >> field; ++i) {
        if (i == 14)
            utime = std::stoll(field);
        if (i == 15) {
            stime = std::stoll(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

} // namespace zr90::bench
