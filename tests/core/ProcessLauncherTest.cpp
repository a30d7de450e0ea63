/*
 * Starts real programs through PosixProcessLauncher and checks what it reports. An argument must
 * reach the program whole, a missing path or a directory must give no process id, and terminate
 * must end and reap a child. An ended child's exit code or signal must still be readable after a
 * later start has reaped it.
 */
#include "core/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace zr90;

TEST(ProcessLauncher, startsWithAnArgumentVectorAndTerminates) {
    PosixProcessLauncher launcher;
    // A shell would split this argument into two commands; the program must get it whole.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zr90-launch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The semicolon and space in the file name show that the argument is not passed through a
    // shell.
    const auto name = dir / "a;b c";
    const auto toucher = launcher.start("/usr/bin/touch", "touch", {name.string()});
    ASSERT_TRUE(toucher.has_value());
    int status = 0;
    ASSERT_EQ(::waitpid(*toucher, &status, 0), *toucher);
    EXPECT_TRUE(std::filesystem::exists(name));
    std::filesystem::remove_all(dir);

    const auto sleeper = launcher.start("/bin/sleep", "sleep", {"30"});
    ASSERT_TRUE(sleeper.has_value());
    EXPECT_EQ(::kill(*sleeper, 0), 0);
    launcher.terminate(*sleeper);
    // Signal 0 only probes for the process; the probe fails only once the child has both ended and
    // been reaped.
    EXPECT_NE(::kill(*sleeper, 0), 0) << "ended and reaped";
    launcher.terminate(*sleeper); // ended already: ignored
}

TEST(ProcessLauncher, aMissingProgramDoesNotStart) {
    PosixProcessLauncher launcher;
    EXPECT_FALSE(launcher.start("/nonexistent/Sondex", "0", {"0", "16"}).has_value());
    EXPECT_FALSE(launcher.start("/etc", "x", {}).has_value());
}

// The main window reports how an acquisition process ended, so the status must survive the
// reaping that every start does.
TEST(ProcessLauncher, anEndedChildReportsItsExitCodeOrSignal) {
    PosixProcessLauncher launcher;
    const auto failing = launcher.start("/bin/sh", "sh", {"-c", "exit 3"});
    const auto sleeper = launcher.start("/bin/sleep", "sleep", {"30"});
    ASSERT_TRUE(failing && sleeper);
    EXPECT_FALSE(launcher.ended(*sleeper).has_value());

    std::optional<ProcessLauncher::Ended> end;
    // Polls up to 500 times at 10 ms, about five seconds, because the child ends on its own
    // schedule.
    for (int i = 0; i < 500 && !end; ++i) {
        end = launcher.ended(*failing);
        if (!end)
            ::usleep(10000);
    }
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->exitCode, 3);
    // Reaped by a later start, still reported.
    ASSERT_TRUE(launcher.start("/bin/true", "true", {}).has_value());
    EXPECT_EQ(launcher.ended(*failing)->exitCode, 3);

    ::kill(*sleeper, SIGKILL);
    end.reset();
    for (int i = 0; i < 500 && !end; ++i) {
        end = launcher.ended(*sleeper);
        if (!end)
            ::usleep(10000);
    }
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->signal, SIGKILL);
    EXPECT_FALSE(end->exitCode.has_value());
}
