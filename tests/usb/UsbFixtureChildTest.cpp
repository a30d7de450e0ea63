// The emulated device serves a child process, as an acquisition process started by a test
// would use it: the child sees the device through environmentForChild() alone.
#include "support/usb/EmulatedFrames.h"
#include "support/usb/UsbDeviceFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The C environment block of this process, copied by runChild.
extern char** environ;

namespace zr90 {
namespace {

using test::emulatedFrame;
using test::UsbDeviceFixture;

// status is -1 when the pipe or the spawn failed, or when the child did not exit normally.
struct ChildRun {
    int status = -1;
    std::string out;
};

// Runs `argv` with this process's environment minus the umockdev variables, plus `extra`.
ChildRun runChild(const std::vector<std::string>& argv,
                  const std::vector<std::pair<std::string, std::string>>& extra) {
    // The umockdev and sanitizer variables of this process are left out, so the child sees the
    // device only through `extra`. rfind(prefix, 0) == 0 is a prefix test.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("LD_PRELOAD=", 0) != 0 && entry.rfind("UMOCKDEV_DIR=", 0) != 0 &&
            entry.rfind("ASAN_OPTIONS=", 0) != 0)
            env.push_back(entry);
    }
    for (const auto& [name, value] : extra)
        env.push_back(name + "=" + value);
    // The pointers point into env and args, which must stay alive until posix_spawn has returned.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);

    ChildRun run;
    int out[2];
    if (::pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe's write end, and the child drops its copy of the read
    // end.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = -1;
    const int r = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (r == 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
            run.out.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The child's output is read to the end before waitpid. If it were not, a child with a
        // full pipe would block and never exit.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::close(out[0]);
    return run;
}

TEST(UsbFixtureChildProcess, childReadsTheEmulatedDeviceThroughTheGivenEnvironment) {
    UsbDeviceFixture devices(1);
    const std::string record = "R801;400040000000102032020202020202020202020202020";
    // The probe gets the set-up record and 300, and its output must hold at least 300 bytes.
    const auto run = runChild({ZR90_USB_PROBE, record, "300"}, devices.environmentForChild());
    ASSERT_EQ(run.status, 0);

    // 4 channels: 19-byte frames.
    std::string expected;
    // Frames are appended until they cover the output, which is then compared as a prefix. That
    // proves the stream starts at sample 0 and has no gaps.
    for (long long s = 0; expected.size() < run.out.size(); ++s)
        expected += emulatedFrame(s, 4);
    EXPECT_GE(run.out.size(), 300u);
    EXPECT_EQ(run.out, expected.substr(0, run.out.size()));

    // The close is handled on the testbed's worker thread and can arrive after the child has
    // exited, so it is waited for.
    const auto log = devices.waitFor(0, [](const auto& l) { return l.closes == 1; });
    EXPECT_EQ(log.opens, 1);
    EXPECT_EQ(log.closes, 1);
    ASSERT_EQ(log.outTransfers.size(), 1u);
    // The first transfer must start with the record and its terminating NUL.
    EXPECT_EQ(log.outTransfers[0].substr(0, record.size() + 1), record + '\0');
}

} // namespace
} // namespace zr90
