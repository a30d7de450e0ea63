/*
 * Counts measurements toward every n-th file write, parsing the text for n again on each call.
 */
#include "presenter/SaveEveryCounter.h"

#include "core/NumberFormat.h"

namespace zr90 {

SaveEveryCounter::Step SaveEveryCounter::count(std::string_view everyText) {
    Step step;
    std::optional<int> n = parseInt(everyText);
    if (!n) {
        step.error = invalidIntegerText(everyText);
        return step;
    }
    if (*n <= 0)
        return step;
    ++counter_;
    // With n = 3 the third call writes and resets. If n drops from 5 to 2 while the counter is at
    // 3, the next call writes.
    if (counter_ >= *n) {
        counter_ = 0;
        step.write = true;
    }
    return step;
}

} // namespace zr90
