/*
 * Turns the chart samples under the pointer and at cursors A and B into readout lines;
 * readoutDecimals derives a decimal count from an axis span, and the caller passes it back to
 * readoutLines as decimals. Pointer lines come first, and cursor lines follow only when cursors
 * are placed.
 */
#include "gui/CursorReadout.h"

#include "core/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace zr90 {

namespace {

const std::string kMissing = "---";

std::string nameOf(const CursorValue& v) {
    return v.description.empty() ? v.name : v.name + " " + v.description;
}

std::string valueText(const std::optional<double>& value, int decimals) {
    return value ? formatDecimals(*value, decimals) : kMissing;
}

// Seconds with milliseconds from one second on, microseconds below.
std::string secondsText(double seconds) {
    // E.g. 2.5 s gets 3 decimals and 0.5 s gets 6.
    return formatDecimals(seconds, std::fabs(seconds) >= 1.0 ? 3 : 6);
}

// Four significant digits.
std::string frequencyText(double hz) {
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(hz))));
    // E.g. 40 Hz has magnitude 1 and gets 2 decimals ("40.00"); 12500 Hz gives -1, which is
    // clamped to 0.
    return formatDecimals(hz, std::clamp(3 - magnitude, 0, 6));
}

} // namespace

int readoutDecimals(double span) {
    if (!(span > 0.0) || !std::isfinite(span))
        return 3;
    // E.g. span 250: floor(log10) is 2, so 2 decimals; span 0.05: floor is -2, so 6. Zero,
    // negative, NaN and infinite spans fall back to 3.
    return std::clamp(4 - static_cast<int>(std::floor(std::log10(span))), 0, 9);
}

std::vector<std::string> readoutLines(const std::optional<CursorSample>& pointer,
                                      const std::optional<CursorSample>& a,
                                      const std::optional<CursorSample>& b, int decimals) {
    std::vector<std::string> lines;
    if (pointer) {
        lines.push_back(pointer->time);
        for (const CursorValue& v : pointer->values) {
            // An envelope series shows its extremes only when it has no single value and both
            // extremes are known.
            if (!v.value && v.low && v.high)
                lines.push_back(nameOf(v) + ": " + formatDecimals(*v.low, decimals) + " .. " +
                                formatDecimals(*v.high, decimals));
            else
                lines.push_back(nameOf(v) + ": " + valueText(v.value, decimals));
        }
    }
    // With A alone only its time is shown; B alone adds nothing.
    if (a && !b)
        lines.push_back("A: " + a->time);
    if (!a || !b)
        return lines;
    lines.push_back("A: " + a->time + "   B: " + b->time);
    if (a->seconds && b->seconds) {
        const double dt = *b->seconds - *a->seconds;
        lines.push_back("\u0394t = " + secondsText(dt) + " s");
        lines.push_back("1/\u0394t = " + (dt != 0.0 ? frequencyText(1.0 / dt) : kMissing) + " Hz");
    } else {
        lines.push_back("\u0394n = " + std::to_string(b->index - a->index));
    }
    for (const CursorValue& vb : b->values) {
        // Series are paired by name, so A's order and extra series do not matter; no match or a
        // missing value on either side shows kMissing.
        const auto va = std::find_if(a->values.begin(), a->values.end(),
                                     [&](const CursorValue& v) { return v.name == vb.name; });
        std::optional<double> diff;
        if (va != a->values.end() && va->value && vb.value)
            diff = *vb.value - *va->value;
        lines.push_back("\u0394 " + nameOf(vb) + ": " + valueText(diff, decimals));
    }
    return lines;
}

} // namespace zr90
