#pragma once
// Starting and ending the other programs of the suite: always an argument vector, never a
// shell. Tests install a launcher that records the command lines instead.

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zr90 {

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;

    // Starts `program` (a path) with argv[0] = argv0 and the further arguments; the working
    // directory is the caller's. Returns the process id, or nullopt when it could not start.
    virtual std::optional<pid_t> start(const std::string& program, const std::string& argv0,
                                       const std::vector<std::string>& arguments) = 0;

    // Ends the process with that id; a process that already ended is ignored.
    virtual void terminate(pid_t pid) = 0;
};

// The real one: posix_spawn, and SIGTERM then SIGKILL after a short grace for terminate. Ended
// children are reaped so that none stays a zombie.
class PosixProcessLauncher : public ProcessLauncher {
public:
    std::optional<pid_t> start(const std::string& program, const std::string& argv0,
                               const std::vector<std::string>& arguments) override;
    void terminate(pid_t pid) override;
};

} // namespace zr90
