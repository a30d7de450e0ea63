#include "simulator/MeterQuery.h"

namespace zr90 {

int MeterQueryScanner::feed(std::string_view bytes) {
    tail_ += bytes;
    int queries = 0;
    std::size_t from = 0;
    for (std::size_t at; (at = tail_.find(kQuery, from)) != std::string::npos;) {
        ++queries;
        from = at + kQuery.size();
    }
    // Keep only what could begin a query cut by the end of this read.
    const std::size_t keep = std::min(tail_.size() - from, kQuery.size() - 1);
    tail_.erase(0, tail_.size() - keep);
    return queries;
}

} // namespace zr90
