/*
 * Starts programs with posix_spawn, tells whether they have ended and stops them. Each child it
 * reaps has its status kept in ended_, so ended() can still answer after waitpid has consumed that
 * status. start reaps finished children first, and terminate escalates from SIGTERM to SIGKILL.
 */
#include "core/ProcessLauncher.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace zr90 {

void PosixProcessLauncher::keep(pid_t pid, int status) {
    Ended e;
    // A normal exit stores the exit code and a signal death stores the signal number; any other
    // status keeps Ended's defaults.
    if (WIFEXITED(status))
        e.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        e.signal = WTERMSIG(status);
    ended_[pid] = e;
}

void PosixProcessLauncher::reapEnded() {
    int status = 0;
    pid_t pid;
    // Reaps finished children without blocking, so they do not linger as zombies, and records each
    // one in ended_.
    while ((pid = ::waitpid(-1, &status, WNOHANG)) > 0)
        keep(pid, status);
}

std::optional<ProcessLauncher::Ended> PosixProcessLauncher::ended(pid_t pid) {
    // A non-positive pid counts as ended, since waitpid and kill would address process groups
    // instead.
    if (pid <= 0)
        return Ended{};
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == 0)
        return std::nullopt;
    if (r == pid) {
        keep(pid, status);
    } else if (r < 0 && ended_.find(pid) == ended_.end()) {
        // Not a child of ours (or reaped already): alive as long as it can be signalled.
        if (::kill(pid, 0) == 0 || errno == EPERM)
            return std::nullopt;
        return Ended{};
    }
    const auto it = ended_.find(pid);
    if (it == ended_.end())
        return std::nullopt;
    return it->second;
}

std::optional<pid_t> PosixProcessLauncher::start(const std::string& program,
                                                 const std::string& argv0,
                                                 const std::vector<std::string>& arguments) {
    reapEnded();
    struct stat st {};
    if (::stat(program.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(program.c_str(), X_OK) != 0)
        return std::nullopt;
    std::vector<std::string> args;
    args.reserve(arguments.size() + 1);
    args.push_back(argv0);
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The started program must not die with this one's process group signals.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0)
        return std::nullopt;
    return pid;
}

void PosixProcessLauncher::terminate(pid_t pid) {
    if (pid <= 0)
        return;
    if (::kill(pid, SIGTERM) != 0)
        return; // already gone
    // Polls every 10 ms for up to 2 seconds before falling back to SIGKILL.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            keep(pid, status);
            return; // our child, ended and reaped
        }
        if (r < 0 && ::kill(pid, 0) != 0)
            return; // not our child, and gone
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    // A child not yet gone right after SIGKILL is left for reapEnded or ended() to collect.
    if (::waitpid(pid, &status, WNOHANG) == pid)
        keep(pid, status);
}

} // namespace zr90
