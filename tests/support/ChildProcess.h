/*
 * Starts a program through posix_spawn with its standard output, error and input on pipes, then
 * lets a test read output lines under a deadline, gather standard error, close standard input,
 * send signals and wait for the exit status. The constructor builds argv from the program and its
 * arguments and envp from the current environment with the changes applied; if a pipe or the spawn
 * fails, pid_ stays -1 and started() is false. readLine keeps unread output in outBuffer_ across
 * calls, errorText adds to errBuffer_ through a non-blocking descriptor, and waitForExit reaps the
 * child once and caches its status for running() and later calls. eventually polls any condition
 * every 2 ms.
 */
#pragma once
// A real program started by a test: argument vector (no shell), its own environment changes and
// working directory, standard output and error on pipes. The destructor kills what is still
// running, so a failed test never leaves a process behind.

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Read to copy the parent's environment into the child.
extern char** environ;

namespace zr90::test {

class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;
    // name -> value; nullopt removes the variable.
    using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

    ChildProcess(const std::string& program, std::vector<std::string> args,
                 const Environment& changes = {}, const std::string& workingDirectory = {}) {
        // O_CLOEXEC keeps the pipe ends out of the child; dup2 clears that flag on the copies, so
        // the child's standard descriptors stay open.
        int outPipe[2], errPipe[2], inPipe[2];
        if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0 ||
            ::pipe2(inPipe, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
        posix_spawn_file_actions_adddup2(&actions, inPipe[0], STDIN_FILENO);
        // The directory change happens only in the child; this is a non-portable _np extension.
        if (!workingDirectory.empty())
            posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());

        // argv[0] is the program, and argv points into args, which outlives the spawn call.
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        std::vector<std::string> env;
        // A variable's name is the text before its first '='. Every entry whose name appears in
        // changes is dropped, and only changes that hold a value are appended, so {"HOME",
        // nullopt} removes HOME.
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            bool changed = false;
            for (const auto& [n, v] : changes)
                changed = changed || n == name;
            if (!changed)
                env.push_back(entry);
        }
        for (const auto& [n, v] : changes)
            if (v)
                env.push_back(n + "=" + *v);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        // posix_spawn does no PATH search, so program must be a path.
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        // Closing the child's ends here lets the parent see EOF on output once the child exits,
        // and lets the child see EOF on input after closeInput.
        posix_spawn_file_actions_destroy(&actions);
        ::close(outPipe[1]);
        ::close(errPipe[1]);
        ::close(inPipe[0]);
        // Standard error is made non-blocking so errorText returns at once; output stays blocking
        // but is read only after poll reports data.
        out_ = outPipe[0];
        err_ = errPipe[0];
        in_ = inPipe[1];
        ::fcntl(err_, F_SETFL, O_NONBLOCK);
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    ~ChildProcess() {
        kill();
        for (int fd : {out_, err_, in_})
            if (fd >= 0)
                ::close(fd);
    }

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // One line of standard output (without its line end), or nullopt at the deadline or EOF.
    std::optional<std::string> readLine(std::chrono::milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        while (true) {
            // A line already buffered is returned before any poll, so several lines from one read
            // come out one per call.
            if (const auto nl = outBuffer_.find('\n'); nl != std::string::npos) {
                std::string line = outBuffer_.substr(0, nl);
                outBuffer_.erase(0, nl + 1);
                return line;
            }
            pollfd p{out_, POLLIN, 0};
            // Both a timeout (0) and an error (-1) end the wait with nullopt; remainingMs passes 0
            // once the deadline has passed.
            if (::poll(&p, 1, remainingMs(deadline)) <= 0)
                return std::nullopt;
            char buf[4096];
            const ssize_t n = ::read(out_, buf, sizeof buf);
            // Zero means EOF; any partial line still in outBuffer_ is not returned.
            if (n <= 0)
                return std::nullopt;
            outBuffer_.append(buf, static_cast<std::size_t>(n));
        }
    }

    // All standard error so far.
    const std::string& errorText() {
        char buf[4096];
        ssize_t n;
        // Stops when read gives EAGAIN on the empty non-blocking pipe, or gives 0 at EOF.
        while ((n = ::read(err_, buf, sizeof buf)) > 0)
            errBuffer_.append(buf, static_cast<std::size_t>(n));
        return errBuffer_;
    }

    // Exit status (128 + signal for a signal), or nullopt when it runs past the limit.
    std::optional<int> waitForExit(std::chrono::milliseconds limit) {
        // Once reaped, the cached status is returned, since waitpid on that pid would fail.
        if (exitStatus_)
            return exitStatus_;
        const auto deadline = Clock::now() + limit;
        while (true) {
            int status = 0;
            if (pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                // A child killed by SIGKILL (9) reports 128 + 9 = 137.
                exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                // Standard error is drained at exit so errorText still holds all of it.
                errorText();
                return exitStatus_;
            }
            if (Clock::now() >= deadline)
                return std::nullopt;
            ::usleep(2000);
        }
    }

    bool running() { return pid_ > 0 && !waitForExit(std::chrono::milliseconds(0)); }

    void closeInput() {
        if (in_ >= 0) {
            ::close(in_);
            in_ = -1;
        }
    }

    void signal(int sig) {
        if (pid_ > 0)
            ::kill(pid_, sig);
    }

    // Reaps with a blocking waitpid so no zombie remains; exitStatus_ is left unset.
    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

private:
    static int remainingMs(Clock::time_point deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        return left > 0 ? static_cast<int>(left) : 0;
    }

    pid_t pid_ = -1;
    int out_ = -1, err_ = -1, in_ = -1;
    std::string outBuffer_, errBuffer_;
    std::optional<int> exitStatus_;
};

// Waits until `condition` holds or the limit passes; true when it held.
template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds limit) {
    // The condition is checked before the deadline, so one that already holds returns true even
    // with a zero limit.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        ::usleep(2000);
    }
    return true;
}

} // namespace zr90::test
