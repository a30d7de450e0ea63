/*
 * Runs each submitted work item with std::async on its own thread and keeps the futures in a
 * deque. Deliveries are taken from the front, so results return in submission order. Once depth_
 * pieces are outstanding, submit delivers the oldest first, which bounds memory.
 */
#include "export/OrderedPipeline.h"

#include <algorithm>
#include <thread>

namespace zr90 {

OrderedPipeline::OrderedPipeline(std::size_t depth)
    : depth_(depth ? depth : std::clamp(2 * std::thread::hardware_concurrency(), 4u, 8u)) {}

OrderedPipeline::~OrderedPipeline() {
    for (auto& p : pieces_)
        p.done.wait();
}

bool OrderedPipeline::deliverOldest() {
    Piece piece = std::move(pieces_.front());
    pieces_.pop_front();
    // get waits for the work and rethrows any exception it threw.
    piece.done.get();
    // After a failure, later pieces are still waited for but never delivered.
    if (!failed_ && !piece.deliver())
        failed_ = true;
    return !failed_;
}

bool OrderedPipeline::submit(std::function<void()> work, std::function<bool()> deliver) {
    while (!failed_ && pieces_.size() >= depth_)
        deliverOldest();
    if (failed_)
        return false;
    pieces_.push_back({std::async(std::launch::async, std::move(work)), std::move(deliver)});
    return true;
}

bool OrderedPipeline::finish() {
    while (!pieces_.empty())
        deliverOldest();
    return !failed_;
}

} // namespace zr90
