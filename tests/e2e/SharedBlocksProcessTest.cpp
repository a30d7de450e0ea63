// Two real processes meet through the named blocks.
#include "core/SharedAccess.h"
#include "core/SharedBlocks.h"
#include "support/ChildProcess.h"
#include "support/ShmNamespace.h"

#include <gtest/gtest.h>

using namespace zr90;

namespace {

using test::ChildProcess;
using namespace std::chrono_literals;

// Starts the shared-memory peer program with the given arguments and hands back sole ownership, so
// a test can wait for it, read its lines or kill it.
std::unique_ptr<ChildProcess> peer(std::vector<std::string> args) {
    return std::make_unique<ChildProcess>(ZR90_SHM_PEER, std::move(args));
}

} // namespace

// The parent creates both blocks; the peer, a separate process, opens them and stores 17 as the
// write index and 3.5 in record 17, and the parent then sees both through its own mapping.
TEST(SharedBlocksProcess, anotherProcessOpensTheBlocksAndWritesIntoThem) {
    test::ShmNamespace ns("e2e-write");
    auto settings = createSettingsBlock();
    ASSERT_TRUE(settings.ok());
    auto table = createDataTable(100);
    ASSERT_TRUE(table.ok());

    auto writer = peer({"open-write", "17", "3.5"});
    ASSERT_TRUE(writer->started());
    // Checking the exit status first means the peer had finished its writes before they are read
    // here.
    ASSERT_EQ(writer->waitForExit(10s), 0) << writer->errorText();
    EXPECT_EQ(sharedLoad(settings.block->settings().writeIndex), 17);
    EXPECT_EQ(table.block->records()[17].values[0], 3.5f);
}

TEST(SharedBlocksProcess, aBlockLeftByAKilledProcessIsStaleAndRecreated) {
    test::ShmNamespace ns("e2e-stale");
    auto holder = peer({"create-hold"});
    ASSERT_TRUE(holder->started());
    // The "ready" line means the holder has created its block, so the checks below meet a live
    // owner.
    ASSERT_EQ(holder->readLine(10s), "ready");

    {
        // These two results belong to the inner scope and are released before the holder is
        // killed.
        auto second = createSettingsBlock();
        EXPECT_EQ(second.error, BlockError::AlreadyExists) << "the holder is alive";
        auto opened = openSettingsBlock();
        ASSERT_TRUE(opened.ok());
        EXPECT_EQ(opened.block->settings().lastFirstChannel, 4242);
    }

    holder->kill(); // SIGKILL: no chance to release anything

    EXPECT_FALSE(openSettingsBlock().ok()) << "a stale block is not attached to";
    auto recreated = createSettingsBlock();
    ASSERT_TRUE(recreated.ok()) << "a stale block is not taken for a running instance";
    // A block made afresh holds 6000 for tabSize and 0 where the holder had stored 4242.
    EXPECT_EQ(recreated.block->settings().tabSize, 6000);
    EXPECT_EQ(recreated.block->settings().lastFirstChannel, 0) << "created afresh";
    // The data table also starts zeroed: record 1 has time 0.
    auto table = createDataTable(50);
    ASSERT_TRUE(table.ok());
    EXPECT_EQ(table.block->records()[1].time, 0.0);
}
