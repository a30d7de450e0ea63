/*
 * Checks how ProgressSlot claims a slot in the shared progress block. The constructor takes the
 * first slot whose pid is not a live process, resets it, and writes this process's pid and channel
 * range. begin marks the slot measuring and copies measurementSerial into slotSerial, filled
 * publishes the fill and loss counts, and the destructor frees the slot. With every slot held,
 * index is -1 and these calls write nothing.
 */
#include "acquisition/ProgressSlot.h"

#include "core/SharedSettings.h"

#include "support/EndedPid.h"

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

using namespace zr90;

namespace {

using zr90::test::endedPid;

} // namespace

TEST(ProgressSlot, takesTheFirstSlotNoLiveProcessHoldsAndFreesItAtTheEnd) {
    auto s = std::make_unique<SharedSettings>();
    resetSharedSettings(*s);
    auto& slots = s->progress.systems;
    // The parent process is alive while the test runs, so slot 0 must be skipped.
    slots[0].pid = static_cast<std::int32_t>(::getppid()); // a live process
    slots[1].pid = endedPid();                              // left by a crash
    slots[1].framesFilled = 777;
    s->progress.measurementSerial = 4;
    {
        ProgressSlot slot(*s, 8, 4);
        ASSERT_EQ(slot.index(), 1);
        EXPECT_EQ(slots[1].pid, ::getpid());
        EXPECT_EQ(slots[1].firstChannel, 8);
        EXPECT_EQ(slots[1].channels, 4);
        EXPECT_EQ(slots[1].state, kAcquisitionIdle);
        EXPECT_EQ(slots[1].framesFilled, 0);

        slot.begin();
        EXPECT_EQ(slots[1].state, kAcquisitionMeasuring);
        EXPECT_EQ(s->progress.slotSerial[1], 4);
        slot.filled(120, 2);
        EXPECT_EQ(slots[1].framesFilled, 120);
        EXPECT_EQ(slots[1].framesLost, 2);

        // A peer cleared the block: the next measurement takes a slot again.
        slots[1] = AcquisitionSlot{};
        slot.begin();
        EXPECT_EQ(slot.index(), 1);
        EXPECT_EQ(slots[1].pid, ::getpid());
        EXPECT_EQ(slots[1].channels, 4);
    }
    EXPECT_EQ(slots[1].pid, 0) << "freed";
    EXPECT_EQ(slots[0].pid, static_cast<std::int32_t>(::getppid())) << "the live one untouched";
}

TEST(ProgressSlot, withEverySlotHeldTheProcessRunsWithoutOne) {
    auto s = std::make_unique<SharedSettings>();
    resetSharedSettings(*s);
    for (auto& slot : s->progress.systems)
        slot.pid = static_cast<std::int32_t>(::getppid());
    ProgressSlot slot(*s, 0, 16);
    EXPECT_EQ(slot.index(), -1);
    slot.begin();
    slot.filled(5, 0);
    for (const auto& other : s->progress.systems)
        EXPECT_EQ(other.framesFilled, 0);
}
