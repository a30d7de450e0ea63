// Two real processes meet through the named blocks.
#include "core/SharedAccess.h"
#include "core/SharedBlocks.h"
#include "support/ShmNamespace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace zr90;

namespace {

struct Peer {
    pid_t pid = -1;
    int out = -1; // the peer's standard output

    ~Peer() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (out >= 0)
            ::close(out);
    }

    static Peer start(std::vector<std::string> args) {
        Peer p;
        int fds[2];
        if (::pipe(fds) != 0)
            return p;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        args.insert(args.begin(), ZR90_SHM_PEER);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&p.pid, ZR90_SHM_PEER, &actions, nullptr, argv.data(), environ) != 0)
            p.pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        p.out = fds[0];
        return p;
    }

    // Exit status, or -1 when the peer does not end before the deadline.
    int wait(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            pid_t r = ::waitpid(pid, &status, WNOHANG);
            if (r == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            ::usleep(2000);
        }
        return -1;
    }

    bool saysReady(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::string got;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd pfd{out, POLLIN, 0};
            if (::poll(&pfd, 1, 50) > 0) {
                char buf[64];
                ssize_t n = ::read(out, buf, sizeof buf);
                if (n <= 0)
                    return false;
                got.append(buf, static_cast<std::size_t>(n));
                if (got.find("ready\n") != std::string::npos)
                    return true;
            }
        }
        return false;
    }

    void killHard() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

} // namespace

TEST(SharedBlocksProcess, anotherProcessOpensTheBlocksAndWritesIntoThem) {
    test::ShmNamespace ns("e2e-write");
    auto settings = createSettingsBlock();
    ASSERT_TRUE(settings.ok());
    auto table = createDataTable(100);
    ASSERT_TRUE(table.ok());

    Peer peer = Peer::start({"open-write", "17", "3.5"});
    ASSERT_GT(peer.pid, 0);
    ASSERT_EQ(peer.wait(), 0);
    EXPECT_EQ(sharedLoad(settings.block->settings().writeIndex), 17);
    EXPECT_EQ(table.block->records()[17].values[0], 3.5f);
}

TEST(SharedBlocksProcess, aBlockLeftByAKilledProcessIsStaleAndRecreated) {
    test::ShmNamespace ns("e2e-stale");
    Peer peer = Peer::start({"create-hold"});
    ASSERT_GT(peer.pid, 0);
    ASSERT_TRUE(peer.saysReady());

    {
        auto second = createSettingsBlock();
        EXPECT_EQ(second.error, BlockError::AlreadyExists) << "the holder is alive";
        auto opened = openSettingsBlock();
        ASSERT_TRUE(opened.ok());
        EXPECT_EQ(opened.block->settings().lastFirstChannel, 4242);
    }

    peer.killHard(); // no chance to release anything

    EXPECT_FALSE(openSettingsBlock().ok()) << "a stale block is not attached to";
    auto recreated = createSettingsBlock();
    ASSERT_TRUE(recreated.ok()) << "a stale block is not taken for a running instance";
    EXPECT_EQ(recreated.block->settings().tabSize, 6000);
    EXPECT_EQ(recreated.block->settings().lastFirstChannel, 0) << "created afresh";
    auto table = createDataTable(50);
    ASSERT_TRUE(table.ok());
    EXPECT_EQ(table.block->records()[1].time, 0.0);
}
