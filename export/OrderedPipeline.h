#pragma once
// Work done on other threads, results taken back in the order the work was given, on the
// caller's thread. An export formats or compresses block after block on the machine's other
// cores while its own thread reads the recording and writes the file; at most `depth` blocks
// are in flight, so memory stays bounded whatever the length of the recording.

#include <cstddef>
#include <deque>
#include <functional>
#include <future>

namespace zr90 {

class OrderedPipeline {
public:
    // depth 0: two blocks in flight per processor of the machine (4 to 8), so that a processor
    // always finds work while this thread reads or writes.
    explicit OrderedPipeline(std::size_t depth = 0);
    // Waits for the work still in flight; results not taken are dropped.
    ~OrderedPipeline();
    OrderedPipeline(const OrderedPipeline&) = delete;
    OrderedPipeline& operator=(const OrderedPipeline&) = delete;

    // Starts `work` on another thread. `deliver` runs on this thread once `work` and every
    // earlier piece have finished and been delivered; the first `deliver` that returns false
    // stops the deliveries: submit() and finish() then return false.
    bool submit(std::function<void()> work, std::function<bool()> deliver);
    // Delivers everything still in flight.
    bool finish();

private:
    struct Piece {
        std::future<void> done;
        std::function<bool()> deliver;
    };
    bool deliverOldest();

    std::size_t depth_;
    std::deque<Piece> pieces_;
    bool failed_ = false;
};

} // namespace zr90
