#pragma once
// Periodic static logging watches the data table for an acquisition that stopped delivering:
// at every tick it compares the write index and the time of the record there with the previous
// tick. The first complaint comes at the 7th silent tick in a row, then at every 12th.

#include <string_view>

namespace zr90 {

inline constexpr std::string_view kStallText = "Measurement do not reach, communication problem?!.";
inline constexpr std::string_view kStallCaption = "Error ! ";

class StallWatchdog {
  public:
    // "Start measuring..": the count starts again (the last seen index and time stay).
    void restart() { stallCount_ = 0; }

    // One tick with the present write index and the time of the record it names. True when the
    // complaint is to be shown now.
    bool tick(int writeIndex, double recordTime);

    int stallCount() const { return stallCount_; }

  private:
    int stallCount_ = 0;
    int lastWriteIndex_ = 0;
    double lastRecordTime_ = 0.0;
};

} // namespace zr90
