/*
 * Turns each slot's filter texts into a window size and peak-reducer factors, and prepares the
 * slot filter objects before a drawing. parseFilterParameters reads the on-line frequency and an
 * optional "a / b" pair, and writes params only after every number was read. setUp runs it for
 * each slot with a checked box, resets that slot's filter with the resulting window and derives
 * the warm-up count.
 */
#include "main/charts/ChartFilters.h"

#include "core/NumberFormat.h"

#include <algorithm>

namespace zr90 {

namespace {

// Only this many characters after the slash are read as b.
constexpr std::size_t kPeakTextAfterSlash = 50;

std::int32_t windowFor(std::int32_t dynamicFrequency, double f) {
    // Zero, negative and NaN frequencies all fail this test and get the largest window.
    if (!(f > 0))
        return MojeFunkcjeUsrednianie::kMaxWindow;
    // With 1000 Hz sampling: f = 100 gives 10 samples; f = 0.5 gives 2000, which takes the largest
    // window; f = 700 gives 1.43, truncated to 1 and raised to 2.
    const double samples = static_cast<double>(dynamicFrequency) / f;
    if (samples >= 1000.0)
        return MojeFunkcjeUsrednianie::kMaxWindow;
    std::int32_t n = static_cast<std::int32_t>(samples); // truncated towards zero
    return n <= 1 ? 2 : n;
}

} // namespace

FilterParseResult parseFilterParameters(std::int32_t dynamicFrequency, std::string_view onlineText,
                                        std::string_view peakText, FilterParameters& params) {
    FilterParseResult result;
    const std::optional<double> f = parseDouble(onlineText);
    if (!f) {
        result.ok = false;
        result.error = invalidFloatText(onlineText);
        // On failure params keep their old window, and the warm-up is still derived from it.
        result.warmUp = std::max(params.window, kMinimumWarmUp);
        return result;
    }

    std::optional<float> a;
    std::optional<float> b;
    const std::size_t slash = peakText.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view before = peakText.substr(0, slash);
        const std::string_view after = peakText.substr(slash + 1, kPeakTextAfterSlash);
        const std::optional<double> av = parseDouble(before);
        // b is read only when a was read, so the error names whichever text failed first.
        const std::optional<double> bv = av ? parseDouble(after) : std::nullopt;
        if (!av || !bv) {
            result.ok = false;
            result.error = invalidFloatText(av ? after : before);
            result.warmUp = std::max(params.window, kMinimumWarmUp);
            return result;
        }
        a = static_cast<float>(*av);
        b = static_cast<float>(*bv);
    }

    // params is written only here, after every text was read, so a failed parse leaves the slot's
    // parameters as they were.
    params.window = windowFor(dynamicFrequency, *f);
    if (a) {
        params.a = *a;
        params.b = *b;
    }
    result.warmUp = std::max(params.window, kMinimumWarmUp);
    return result;
}

FilterSetup ChartFilters::setUp(const ChartSettings& settings, SlotFilterParameters& params) {
    FilterSetup setup;
    for (int s = 0; s < kChartSlots; ++s) {
        const SlotFilterControls& controls = settings.filters[static_cast<std::size_t>(s)];
        if (!controls.onlineFilter && !controls.peakReducer)
            continue;
        FilterParameters& p = params[static_cast<std::size_t>(s)];
        FilterParseResult parsed = parseFilterParameters(settings.dynamicFrequency,
                                                         controls.onlineText, controls.peakText, p);
        if (!parsed.ok)
            setup.errors.push_back(std::move(parsed.error));
        // The filter is reset even after a failed parse, using the window that params already
        // held.
        filters_[static_cast<std::size_t>(s)].reset(p.window);
        // A later slot with only the peak reducer sets the count back to 30: the drawing
        // has always done so.
        if (setup.warmUpCount < parsed.warmUp && controls.onlineFilter)
            setup.warmUpCount = parsed.warmUp;
        else
            setup.warmUpCount = kMinimumWarmUp;
    }
    // The count is not simply the largest warm-up: slot 1 with OLF giving 100, then slot 2 with
    // OLF giving 50, is not larger, so the else branch ends it at 30.
    return setup;
}

} // namespace zr90
