/*
 * Prepares the Options window's opening values and the rules of its edits. openOptionsWindow
 * brings each value into range in the record before copying it to the view, so record and controls
 * agree. The chart buffer bounds are fixed in order, minimum first. The edit helpers keep minimum
 * and maximum consistent and turn edit text into a number or an error text.
 */
#include "main/project/OptionsWindowView.h"

#include "core/NumberFormat.h"

namespace zr90 {

namespace {

// What a decimal edit holds after showing `value` with one decimal.
double shownDecimal(double value, std::string& text) {
    // Rounding through the text keeps the record equal to what the edit shows: 2.46 is shown as
    // "2.5" and 2.5 is stored. Text that does not parse keeps the value.
    text = formatPattern(value, "#0.0");
    return parseDouble(text).value_or(value);
}

} // namespace

OptionsWindowValues openOptionsWindow(MojOptions& o) {
    OptionsWindowValues v;
    o.chartBufferSize = kChartBufferRange.clamp(o.chartBufferSize);
    v.chartBufferSize = o.chartBufferSize;
    o.dynamicCounter = kCounterRange.clamp(o.dynamicCounter);
    v.dynamicCounter = o.dynamicCounter;
    o.dynamicFrequency = kFrequencyRange.clamp(o.dynamicFrequency);
    v.dynamicFrequency = o.dynamicFrequency;
    v.dynamicBufferSize = o.dynamicBufferSize;
    o.refreshInterval = kRefreshRange.clamp(o.refreshInterval);
    v.refreshInterval = o.refreshInterval;

    // The minimum is raised first, so the maximum is compared with the raised minimum: stored 5
    // and 10 become 20 and 20.
    if (o.chartBufferMin < kChartBufferLowest)
        o.chartBufferMin = kChartBufferLowest;
    if (o.chartBufferMax < o.chartBufferMin)
        o.chartBufferMax = o.chartBufferMin;
    v.chartBufferMin = o.chartBufferMin;
    v.chartBufferMax = o.chartBufferMax;

    o.staticFrequency = kFrequencyRange.clamp(o.staticFrequency);
    v.staticFrequency = o.staticFrequency;
    o.staticCounter = kCounterRange.clamp(o.staticCounter);
    v.staticCounter = o.staticCounter;
    v.staticBufferSize = o.staticBufferSize;
    o.conversionDelay = kConversionDelayRange.clamp(o.conversionDelay);
    v.conversionDelay = o.conversionDelay;

    o.limitLower = shownDecimal(o.limitLower, v.limitLower);
    o.limitUpper = shownDecimal(o.limitUpper, v.limitUpper);
    v.limitActive = o.limitActive != 0;
    v.seriesLegend = o.seriesLegend != 0;

    for (int i = 0; i < 3; ++i) {
        v.startPresenter[i] = o.startPresenter[i] != 0;
        v.presenterNotes[i] = o.getPresenterNote(i + 1);
    }
    v.showStartUpWindow = o.showStartUpWindow != 0;
    v.showProgrammingWindow = o.showProgrammingWindow != 0;
    return v;
}

ChartBufferBounds minimumEdited(int newMinimum, int maximum) {
    // A new minimum above the maximum carries the maximum with it: minimumEdited(300, 200) gives
    // 300 and 300.
    return {newMinimum, maximum < newMinimum ? newMinimum : maximum};
}

ChartBufferBounds maximumEdited(int newMaximum, int minimum) {
    // The minimum never moves here; a maximum below it is raised to it, so maximumEdited(10, 50)
    // gives 50 and 50.
    return {minimum, newMaximum < minimum ? minimum : newMaximum};
}

EditedInteger editedInteger(std::string_view text) {
    // On success the error is empty; on failure the value is empty and the error text is built
    // from the edit text.
    if (auto v = parseInt(text))
        return {v, {}};
    return {std::nullopt, invalidIntegerText(text)};
}

EditedDecimal editedDecimal(std::string_view text) {
    if (auto v = parseDouble(text))
        return {v, {}};
    return {std::nullopt, invalidFloatText(text)};
}

} // namespace zr90
