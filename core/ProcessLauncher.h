#pragma once
// Starting and ending the other programs of the suite: always an argument vector, never a
// shell. Tests install a launcher that records the command lines instead.

#include <map>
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

    // How a watched process ended: its exit code, or the signal that killed it; neither is known
    // for a process this launcher did not start.
    struct Ended {
        std::optional<int> exitCode;
        std::optional<int> signal;
    };
    // nullopt while the process runs (and from a launcher that cannot tell). Never blocks.
    virtual std::optional<Ended> ended(pid_t) { return std::nullopt; }
};

// The real one: posix_spawn, and SIGTERM then SIGKILL after a short grace for terminate. Ended
// children are reaped so that none stays a zombie; their exit status is kept for ended().
class PosixProcessLauncher : public ProcessLauncher {
public:
    std::optional<pid_t> start(const std::string& program, const std::string& argv0,
                               const std::vector<std::string>& arguments) override;
    void terminate(pid_t pid) override;
    std::optional<Ended> ended(pid_t pid) override;

private:
    void reapEnded();
    void keep(pid_t pid, int status);

    std::map<pid_t, Ended> ended_; // children reaped, until asked for
};

} // namespace zr90
