/*
 * Tests how InstanceSettings::acquire picks between the named shared settings block and a private
 * one. Each test runs inside its own ShmNamespace, so each gets its own block name. The first
 * acquisition owns the block and resets it to its defaults. A later acquisition, made while the
 * first is alive, gets a zero-filled private block and one message. A block held only by another
 * opener (openSettingsBlock) is attached unchanged, a block that no process holds is recreated,
 * and a block that cannot be created yields two messages and offers no measurement.
 */
#include "main/project/InstanceSettings.h"

#include "support/ShmNamespace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace zr90;
using namespace zr90::test;

namespace {

// Compares every byte of the struct, padding included, so the check holds whatever the field
// layout is.
bool allZero(const SharedSettings& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(&s);
    for (std::size_t i = 0; i < sizeof s; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

TEST(InstanceSettings, theOnlyInstanceOwnsTheResetSharedBlock) {
    ShmNamespace ns("only");
    auto instance = InstanceSettings::acquire();
    EXPECT_TRUE(instance.shared());
    EXPECT_TRUE(instance.measurementOffered());
    EXPECT_TRUE(instance.messages().empty());
    EXPECT_STREQ(instance.settings().usbString, kDefaultUsbString);
}

TEST(InstanceSettings, aSecondInstanceGetsAZeroFilledPrivateBlockAndLeavesTheFirstAlone) {
    ShmNamespace ns("second");
    auto first = InstanceSettings::acquire();
    ASSERT_TRUE(first.shared());
    first.settings().tabSize = 6000;
    // The first block's raw bytes are copied before the second acquisition, so any write that
    // reached them through the second instance would show as a difference.
    const std::string before(reinterpret_cast<const char*>(&first.settings()),
                             sizeof(SharedSettings));

    auto second = InstanceSettings::acquire();
    EXPECT_FALSE(second.shared());
    EXPECT_FALSE(second.measurementOffered());
    EXPECT_EQ(second.messages(), std::vector<std::string>{"Aplikacja zostala już raz uruchomiona"});
    EXPECT_TRUE(allZero(second.settings()));
    // A write through the second instance must leave the first block's bytes as they were, which
    // the comparison below checks.
    second.settings().quitRequest = 1;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&first.settings()), sizeof(SharedSettings)),
              before);
}

// A VastelMP that left with the light exit: its acquisition still holds the block and measures.
// The next VastelMP takes that block as it is; a further one is a true second instance.
TEST(InstanceSettings, aBlockHeldOnlyByOtherProgramsIsAttachedAsItIs) {
    ShmNamespace ns("attach");
    // Kept in a unique_ptr so that reset() can drop this instance while the acquisition handle
    // still holds the block open.
    auto first = std::make_unique<InstanceSettings>(InstanceSettings::acquire());
    ASSERT_TRUE(first->shared());
    auto acquisition = openSettingsBlock();
    ASSERT_TRUE(acquisition.ok());
    acquisition.block->settings().measureOn = 1;
    acquisition.block->settings().tabSize = 1234;
    // From here on only the acquisition handle holds the block, and it has measureOn and tabSize
    // set, so the next acquire must attach the block rather than reset it.
    first.reset();

    auto next = InstanceSettings::acquire();
    EXPECT_TRUE(next.shared());
    EXPECT_TRUE(next.attached());
    EXPECT_TRUE(next.measurementOffered());
    EXPECT_TRUE(next.messages().empty());
    EXPECT_EQ(next.settings().measureOn, 1) << "not reset";
    EXPECT_EQ(next.settings().tabSize, 1234);
    next.settings().measureOn = 0;
    EXPECT_EQ(acquisition.block->settings().measureOn, 0) << "the same block";

    auto second = InstanceSettings::acquire();
    EXPECT_FALSE(second.shared());
    EXPECT_EQ(second.messages(), std::vector<std::string>{"Aplikacja zostala już raz uruchomiona"});
}

TEST(InstanceSettings, aBlockLeftByACrashedInstanceIsRecreated) {
    ShmNamespace ns("stale");
    // A block of that name that no process holds, as a crash leaves it.
    const std::string name = SharedBlock::objectName(kSettingsBlockName);
    // O_EXCL fails if the name already exists, so the junk value goes into a block that no process
    // has mapped.
    const int fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, sizeof(SharedSettings)), 0);
    const std::int32_t junk = 77;
    ASSERT_EQ(::pwrite(fd, &junk, sizeof junk, 0), static_cast<ssize_t>(sizeof junk));
    ::close(fd);

    auto instance = InstanceSettings::acquire();
    EXPECT_TRUE(instance.shared());
    EXPECT_TRUE(instance.messages().empty());
    // The junk value 77 written at offset 0 must be gone, and the default USB string must be
    // present, so the block was recreated and reset.
    EXPECT_NE(instance.settings().iloscKanalow, 77);
    EXPECT_STREQ(instance.settings().usbString, kDefaultUsbString);
}

TEST(InstanceSettings, aBlockThatCannotBeCreatedIsReportedAndOffersNoMeasurement) {
    ShmNamespace ns(std::string(300, 'x')); // longer than any object name may be
    auto instance = InstanceSettings::acquire();
    EXPECT_FALSE(instance.shared());
    EXPECT_FALSE(instance.measurementOffered());
    // Both failures are reported, in this order, and the settings still fall back to a zero-filled
    // block that the test can read.
    EXPECT_EQ(instance.messages(),
              (std::vector<std::string>{"Nie udało się utworzyć uchwytu do ustawien",
                                        "Nie udało się zmapować ustawien do pamięci"}));
    EXPECT_TRUE(allZero(instance.settings()));
}

} // namespace
