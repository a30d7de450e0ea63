/*
 * Joins the program's name to its directory and passes that path, argv[0] and the arguments to the
 * launcher, which reports the process id or nullopt.
 */
#include "main/project/ProgramStart.h"

namespace zr90 {

std::optional<pid_t> startProgram(ProcessLauncher& launcher,
                                  const std::filesystem::path& programDir, const std::string& name,
                                  const std::string& argv0,
                                  const std::vector<std::string>& arguments) {
    // An empty name starts nothing and reads as a failed start.
    if (name.empty())
        return std::nullopt;
    return launcher.start((programDir / name).string(), argv0, arguments);
}

} // namespace zr90
