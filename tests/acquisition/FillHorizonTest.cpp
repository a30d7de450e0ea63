/*
 * Checks how FillHorizon works out how many records every filling process has reached, so the
 * master records no further than that. Each case builds fresh settings and writes the master's
 * slot and one peer's slot through put. It then calls begin, and filledByAll with the master's own
 * count. The result is the master's count lowered to what the peer holds back. In these cases,
 * slaves that have not begun or are idle hold the count at 0, while ended, failed and crashed
 * slaves, meters without channels and free slots are passed over.
 */
#include "acquisition/FillHorizon.h"

#include "core/SharedSettings.h"

#include "support/EndedPid.h"

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

using namespace zr90;
using namespace std::chrono_literals;

namespace {

using zr90::test::endedPid;

// One peer's slot contents; serial goes to slotSerial and filled to framesFilled.
struct Peer {
    std::int32_t pid;
    int firstChannel;
    int channels;
    AcquisitionState state;
    std::int32_t serial;
    std::int64_t filled;
};

// slotSerial is an array of its own beside systems, so both must be written for the serial checks
// to see the peer as part of this measurement.
void put(SharedSettings& s, int index, const Peer& p) {
    auto& slot = s.progress.systems[index];
    slot.pid = p.pid;
    slot.firstChannel = p.firstChannel;
    slot.channels = p.channels;
    slot.state = p.state;
    slot.framesFilled = p.filled;
    s.progress.slotSerial[index] = p.serial;
}

} // namespace

TEST(FillHorizon, whoHoldsTheRecordingBack) {
    const auto self = static_cast<std::int32_t>(::getpid());
    const std::int32_t gone = endedPid();
    constexpr std::int32_t serial = 7;
    struct Case {
        const char* what;
        Peer peer;
        std::int64_t horizon; // of 100 records the master filled
    } cases[] = {
        {"a slave of this measurement", {self, 4, 4, kAcquisitionMeasuring, serial, 40}, 40},
        {"a slave ahead of the master", {self, 4, 4, kAcquisitionMeasuring, serial, 150}, 100},
        {"a slave that has not begun yet", {self, 4, 4, kAcquisitionEnded, serial - 1, 900}, 0},
        {"an idle slave", {self, 4, 4, kAcquisitionIdle, serial, 900}, 0},
        {"a slave that ended this measurement", {self, 4, 4, kAcquisitionEnded, serial, 40}, 100},
        {"a failed slave", {self, 4, 4, kAcquisitionFailed, serial, 40}, 100},
        {"a crashed slave", {gone, 4, 4, kAcquisitionMeasuring, serial, 40}, 100},
        {"a meter, which fills no channels", {self, 4, 0, kAcquisitionIdle, serial, 0}, 100},
        {"a free slot", {0, 4, 4, kAcquisitionMeasuring, serial, 40}, 100},
    };
    // The master has filled 100 records, the same count passed to filledByAll, so a counted peer
    // lowers the result to its own fill: 40 gives 40, while 150 is capped at 100.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = std::make_unique<SharedSettings>();
        resetSharedSettings(*s);
        s->progress.measurementSerial = serial;
        put(*s, 0, {self, 0, 4, kAcquisitionMeasuring, serial, 100}); // the master itself
        put(*s, 3, c.peer);
        FillHorizon horizon;
        const auto t0 = FillHorizon::Clock::now();
        // The hold-back is 2000 ms and the query comes 10 ms later, so no peer in these cases is
        // dropped for being silent.
        horizon.begin(*s, 0, 2000, t0);
        EXPECT_EQ(horizon.filledByAll(*s, 100, t0 + 10ms), c.horizon);
    }
}

TEST(FillHorizon, aSlaveThatStopsFillingHoldsBackOnlyForTheHoldBack) {
    auto s = std::make_unique<SharedSettings>();
    resetSharedSettings(*s);
    const auto self = static_cast<std::int32_t>(::getpid());
    put(*s, 1, {self, 8, 8, kAcquisitionMeasuring, 0, 0});
    FillHorizon horizon;
    const auto t0 = FillHorizon::Clock::now();
    // Passes -1 where the first test passes the master's slot 0; the only peer sits in slot 1 with
    // nothing filled yet.
    horizon.begin(*s, -1, 2000, t0);

    EXPECT_EQ(horizon.filledByAll(*s, 50, t0 + 1900ms), 0) << "not started: waited for";
    s->progress.systems[1].framesFilled = 30;
    EXPECT_EQ(horizon.filledByAll(*s, 50, t0 + 1950ms), 30);
    // The last move was seen at 1950 ms, so 3900 ms is 1950 ms of silence, under the 2000 ms
    // hold-back, and 3951 ms is 2001 ms, just over it.
    EXPECT_EQ(horizon.filledByAll(*s, 80, t0 + 3900ms), 30) << "silent, within the hold-back";
    EXPECT_EQ(horizon.filledByAll(*s, 80, t0 + 3951ms), 80) << "silent too long";
    s->progress.systems[1].framesFilled = 45;
    EXPECT_EQ(horizon.filledByAll(*s, 90, t0 + 4000ms), 45) << "counted again once it moves";
    EXPECT_EQ(FillHorizon::holdBackFor(0), 2000);
    EXPECT_EQ(FillHorizon::holdBackFor(3000), 4000);
}
