#pragma once
// The texts of the chart's cursors. Moving over the chart shows the time under the pointer and
// each shown series' value there; two cursors placed by clicks add the time between them, its
// inverse (the frequency of one period of that length) and the difference of every series.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zr90 {

struct CursorValue {
    std::string name;              // the series title, e.g. "k5"
    std::string description;       // sensor name and unit where known, else empty
    std::optional<double> value;   // none where the series has no point
    // Where the chart shows the series as a min/max envelope: the extremes at the cursor,
    // shown as "min .. max" when there is no single value.
    std::optional<double> low;
    std::optional<double> high;
};

// What the chart holds at one point index.
struct CursorSample {
    std::int64_t index = 0;
    std::string time;              // the point's time label
    std::optional<double> seconds; // its time in seconds, when the chart knows it
    std::vector<CursorValue> values; // one per shown series, in series order
};

// Decimals for values on an axis spanning `span`: about five significant digits of the span.
int readoutDecimals(double span);

// The lines shown: the sample under the pointer, then, with both cursors placed, the cursors'
// times and B − A: "Δt = ...", "1/Δt = ... Hz" and one difference per series. Without the
// seconds of both cursors the distance is counted in points ("Δn = 25"). Series missing at
// either cursor have no difference.
std::vector<std::string> readoutLines(const std::optional<CursorSample>& pointer,
                                      const std::optional<CursorSample>& a,
                                      const std::optional<CursorSample>& b, int decimals);

} // namespace zr90
