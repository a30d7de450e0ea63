#pragma once
// The device after one set-up: it takes sample 0, 1, 2, ... of the mapped inputs and hands them
// out as lines of frames. With m > 0 it takes m samples and then falls silent. A frame chosen to be
// dropped is taken (its sample and counter value are used up) but never sent, the way a frame lost
// on its way looks to the reader. Lines stay full: the frames after a dropped one move up.

#include "simulator/InputSignals.h"
#include "simulator/SetupRecordParser.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace zr90 {

class FrameStream {
  public:
    // signals must outlive the stream.
    FrameStream(DeviceSetup setup, const InputSignals& signals,
                std::set<std::uint64_t> droppedFrames = {});

    struct Line {
        std::string text;               // frames then CR LF; empty when nothing is left to send
        int frames = 0;                 // frames sent on this line
        std::uint64_t samplesTaken = 0; // samples taken once the line is complete
    };

    // The next line: framesPerLine() sent frames, fewer when the m-th sample ends it.
    Line nextLine();

    // All m samples taken (never for a continuous set-up).
    bool finished() const;
    std::uint64_t samplesTaken() const { return next_; }
    int framesPerLine() const { return framesPerLine_; }
    const DeviceSetup& setup() const { return setup_; }

  private:
    DeviceSetup setup_;
    const InputSignals* signals_;
    std::set<std::uint64_t> dropped_;
    int framesPerLine_;
    std::uint64_t next_ = 0; // number of the next sample (and frame) to take
    std::vector<std::uint16_t> rowRaws_;
};

} // namespace zr90
