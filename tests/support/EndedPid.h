#pragma once
// The id of a process that has ended and been reaped: what a crashed program leaves behind in a
// shared block.

#include <cstdint>
#include <sys/wait.h>
#include <unistd.h>

namespace zr90::test {

inline std::int32_t endedPid() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return static_cast<std::int32_t>(child);
}

} // namespace zr90::test
