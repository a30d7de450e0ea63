#include "main/measurement/RecordRate.h"

namespace zr90 {

namespace {
constexpr std::int64_t kWindowMs = 10000;
constexpr std::int64_t kStallMs = 2000;
constexpr std::int64_t kShortestSpanMs = 1000;
} // namespace

void RecordRate::reset(std::int64_t nowMs) {
    points_.assign(1, Point{nowMs, 0});
    rateHz_ = 0.0;
}

double RecordRate::update(std::int64_t records, std::int64_t nowMs) {
    if (records < points_.back().records) // a new measurement, counted from 0 again
        reset(nowMs);
    if (records != points_.back().records)
        points_.push_back({nowMs, records});
    // Keep the last arrival at or before the window's start as the span's beginning.
    while (points_.size() > 2 && points_[1].ms <= nowMs - kWindowMs)
        points_.pop_front();
    Point end = points_.back();
    if (nowMs - end.ms > kStallMs)
        end.ms = nowMs;
    const Point& begin = points_.front();
    if (end.ms - begin.ms >= kShortestSpanMs)
        rateHz_ = static_cast<double>(end.records - begin.records) * 1000.0 /
                  static_cast<double>(end.ms - begin.ms);
    return rateHz_;
}

} // namespace zr90
