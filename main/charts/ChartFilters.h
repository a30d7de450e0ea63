#pragma once
// The filters of the four chart slots: reading a slot's parameter texts, the set-up that every
// filtered drawing runs before its first record (parse, reset, warm-up count), and the
// processing of one value in one slot (peak reducer first, then the on-line filter).

#include "main/charts/ChartSlots.h"
#include "main/charts/MojeUsrednianie.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

// Leading records fed to the filters without being drawn when only the peak reducer is on.
constexpr std::int32_t kMinimumWarmUp = 30;

struct FilterParseResult {
    bool ok = true;
    std::string error; // the standard conversion error text of the text that failed
    std::int32_t warmUp = kMinimumWarmUp; // the larger of the window and 30
};

// Reads one slot's two texts into `params`. The on-line text is a frequency f in Hz: the window
// is dynamicFrequency / f samples (truncated), at most 999 and at least 2, and 999 for f <= 0.
// The peak text "a / b" sets both factors; a text without "/" leaves them as they were. When a
// number cannot be read nothing is changed and the result carries the error text.
FilterParseResult parseFilterParameters(std::int32_t dynamicFrequency, std::string_view onlineText,
                                        std::string_view peakText, FilterParameters& params);

struct FilterSetup {
    std::int32_t warmUpCount = 0;
    std::vector<std::string> errors; // conversion errors met; those slots kept their parameters
};

// The four slot filter objects of the main window; they live as long as the window.
class ChartFilters {
  public:
    // Parses the texts of every slot whose OLF or PR box is checked (into `params`), resets
    // its filter object and works out how many leading records warm the filters up.
    FilterSetup setUp(const ChartSettings& settings, SlotFilterParameters& params);

    // The value of slot `slot` after its checked filters, with the parameters of the set-up.
    float process(int slot, float value, const SlotFilterControls& controls,
                  const FilterParameters& params) {
        MojeUsrednianie& filter = filters_[static_cast<std::size_t>(slot)];
        if (controls.peakReducer)
            filter.peakReducerStep(value, params.a, params.b);
        if (controls.onlineFilter)
            filter.onlineFilterStep(value, params.window);
        return value;
    }

    MojeUsrednianie& slot(int s) { return filters_[static_cast<std::size_t>(s)]; }

  private:
    std::array<MojeUsrednianie, kChartSlots> filters_;
};

} // namespace zr90
