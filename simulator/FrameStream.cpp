/*
 * Builds the device's output one line at a time. nextLine takes samples in order, skips the
 * dropped ones and encodes the rest into frames until the line is full or the set-up's sample
 * count is reached. The counter comes from the sample number, so a dropped frame leaves a gap in
 * the counter values.
 */
#include "simulator/FrameStream.h"

#include "simulator/FrameEncoder.h"

#include <algorithm>

namespace zr90 {

FrameStream::FrameStream(DeviceSetup setup, const InputSignals& signals,
                         std::set<std::uint64_t> droppedFrames)
    : setup_(std::move(setup)), signals_(&signals), dropped_(std::move(droppedFrames)),
      // A frame wider than a transfer still goes out, one per line.
      framesPerLine_(std::max(1, zr90::framesPerLine(setup_.channels()))),
      rowRaws_(setup_.inputs.size()) {}

bool FrameStream::finished() const {
    // A sample count of 0 or less means continuous, so such a stream never finishes.
    return setup_.samples > 0 && next_ >= static_cast<std::uint64_t>(setup_.samples);
}

FrameStream::Line FrameStream::nextLine() {
    Line line;
    line.text.reserve(static_cast<std::size_t>(framesPerLine_ * frameWidth(setup_.channels())) +
                      kLineEnd.size());
    const double rate = setup_.frequency;
    while (line.frames < framesPerLine_ && !finished()) {
        const std::uint64_t k = next_++;
        // The sample number is used up even when its frame is dropped, so the next sent counter
        // skips one.
        if (dropped_.count(k))
            continue;
        for (std::size_t r = 0; r < rowRaws_.size(); ++r)
            rowRaws_[r] = signals_->raw(setup_.inputs[r], k, rate);
        appendFrame(line.text, counterOfFrame(k), rowRaws_);
        ++line.frames;
    }
    // A line with no frames stays empty, with no CR LF.
    if (line.frames > 0)
        line.text += kLineEnd;
    line.samplesTaken = next_;
    return line;
}

} // namespace zr90
