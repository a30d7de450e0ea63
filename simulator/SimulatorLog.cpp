#include "simulator/SimulatorLog.h"

#include <string>
#include <unistd.h>

namespace zr90 {

void SimulatorLog::operator()(std::string_view text) const {
    if (!verbose_)
        return;
    std::string line = "zr90-sim: ";
    line += text;
    line += '\n';
    // One write per line keeps lines whole when stderr is shared.
    const char* p = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, p, left);
        if (n <= 0)
            return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

} // namespace zr90
