#pragma once
// The Options window's side of the options record: the values its controls open with, and
// the rules its edits follow when they change. The window stores every value it shows back
// into the record, so opening it already brings the record into the controls' ranges.

#include "main/project/MojOptions.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

struct UpDownRange {
    int min;
    int max;
    int step;
    int clamp(int v) const { return v < min ? min : (v > max ? max : v); }
};

inline constexpr UpDownRange kChartBufferRange{10, 100000, 10}; // "Bufor size:"
inline constexpr UpDownRange kRefreshRange{0, 5000, 10};        // "Freq. refresh [ms]:"
inline constexpr UpDownRange kCounterRange{0, 50000, 10};       // "counter:"
inline constexpr UpDownRange kFrequencyRange{1, 10000, 1};      // " frequency [Hz]:"
inline constexpr UpDownRange kConversionDelayRange{0, 200, 1};  // "Delay of conversion time:"
inline constexpr int kChartBufferLowest = 20;
inline constexpr int kFrequencyWarningAbove = 500; // the device's safe rate

struct OptionsWindowValues {
    int chartBufferSize = 0;
    int dynamicCounter = 0;
    int dynamicFrequency = 0;
    int dynamicBufferSize = 0;
    int refreshInterval = 0;
    int chartBufferMin = 0;
    int chartBufferMax = 0;
    int staticFrequency = 0;
    int staticCounter = 0;
    int staticBufferSize = 0;
    int conversionDelay = 0;
    std::string limitLower; // "#0.0"
    std::string limitUpper;
    bool limitActive = false;
    bool seriesLegend = false;
    std::array<bool, 3> startPresenter{};
    bool showStartUpWindow = false;
    bool showProgrammingWindow = false;
    std::array<std::string, 3> presenterNotes;
};

// The opening values, stored back into the record as the window's edits store them: values of
// up-down edits brought into range, the chart buffer bounds raised (minimum at least 20, maximum
// at least the minimum), the diagram limits as their one-decimal texts read back.
OptionsWindowValues openOptionsWindow(MojOptions& options);

// The chart buffer bounds after one of their edits changed.
struct ChartBufferBounds {
    int min;
    int max;
};
ChartBufferBounds minimumEdited(int newMinimum, int maximum);
ChartBufferBounds maximumEdited(int newMaximum, int minimum);

// A frequency edit turns red above the rate the device is safe at.
inline bool frequencyWarning(int hz) {
    return hz > kFrequencyWarningAbove;
}

// The text of a number edit: the value, or the standard conversion error to show (the option
// then keeps its value).
struct EditedInteger {
    std::optional<int> value;
    std::string error;
};
struct EditedDecimal {
    std::optional<double> value;
    std::string error;
};
EditedInteger editedInteger(std::string_view text);
EditedDecimal editedDecimal(std::string_view text);

} // namespace zr90
