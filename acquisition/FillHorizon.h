#pragma once
// The master's view of the other acquisition processes of a measurement: how many records, from
// the start of the measurement, every system still counted has filled. A record is recorded only
// below that horizon, so that one record holds one sampling instant of every system.
//
// A process counts while it lives, has not failed, fills channels, and has not ended this
// measurement. One that has not begun this measurement yet counts as having filled nothing. One
// whose progress has not moved for holdBackMs (silent device, stopped or hung process) stops
// counting until it moves again, so it never holds the recording back for longer than that.

#include "core/SharedSettings.h"

#include <array>
#include <chrono>
#include <cstdint>

namespace zr90 {

class FillHorizon {
public:
    using Clock = std::chrono::steady_clock;

    // ownSlot: the master's own slot (-1: none); the serial of this measurement is read here.
    void begin(const SharedSettings& settings, int ownSlot, int holdBackMs, Clock::time_point now);

    // Records of this measurement filled by every counted system, at most ownFilled.
    std::int64_t filledByAll(const SharedSettings& settings, std::int64_t ownFilled,
                             Clock::time_point now);

    // The hold-back for a measurement with this read timeout: the read timeout (at least a
    // second) plus the second a LAN device is given to start streaming before its set-up record.
    static int holdBackFor(int readTimeoutMs);

private:
    struct Seen {
        std::int32_t pid = 0;
        std::int32_t state = 0;
        std::int32_t serial = 0;
        std::int64_t filled = 0;
        Clock::time_point changed{};
    };
    std::array<Seen, 16> seen_{};
    int own_ = -1;
    std::int32_t serial_ = 0;
    std::chrono::milliseconds holdBack_{0};
};

} // namespace zr90
