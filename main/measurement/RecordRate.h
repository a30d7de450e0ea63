#pragma once
// The rate at which a measurement's records arrive, as the measurement panel shows it. Devices
// deliver records in bursts (a LAN line carries 53 frames of four channels), so a rate taken
// over a fixed one-second interval jumps between one and two bursts per interval (53 or 106 Hz
// for a 100 Hz device). The rate is taken between the arrivals of bursts instead, over the last
// ten seconds; when nothing has arrived for two seconds the present time ends the span, so a
// stalled device shows a falling rate.

#include <cstdint>
#include <deque>

namespace zr90 {

class RecordRate {
  public:
    // A measurement starts: no record yet at `nowMs`.
    void reset(std::int64_t nowMs);
    // The measurement's record count at `nowMs`; returns the rate in records per second (0 until
    // a second of arrivals has been seen).
    double update(std::int64_t records, std::int64_t nowMs);

  private:
    struct Point {
        std::int64_t ms;
        std::int64_t records;
    };
    std::deque<Point> points_{{0, 0}};
    double rateHz_ = 0.0;
};

} // namespace zr90
