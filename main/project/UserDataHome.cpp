/*
 * Finds the user's data folder from the environment, ignoring any value that is not an absolute
 * path.
 */
#include "main/project/UserDataHome.h"

#include <cstdlib>

namespace zr90 {

namespace fs = std::filesystem;

fs::path userDataHome() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute())
        return dataHome;
    // A relative HOME is skipped too, so the result is always absolute or empty.
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share";
    return {};
}

} // namespace zr90
