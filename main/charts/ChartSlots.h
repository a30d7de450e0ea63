#pragma once
// The four chart slots of the main chart: slot s (0-based here, "1".."4" on screen) is series s
// of the chart and shows the channel named by chartChannel[s] (1..32, 0 = off). What a drawing
// needs to know about the slots, and what it hands back to the window.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zr90 {

constexpr int kChartSlots = 4;

// The colours of the four slot series, as the chart stores colours: 0x00BBGGRR.
inline constexpr std::array<std::uint32_t, kChartSlots> kSlotColours = {
    0x00FF0000, // blue
    0x008000FF, // RGB(255, 0, 128)
    0x000080FF, // RGB(255, 128, 0)
    0x00008000, // green RGB(0, 128, 0)
};

// The slot's check boxes in the "Add to chart" group and the texts of its row in the
// "Filtr properties:" panel.
struct SlotFilterControls {
    bool onlineFilter = false; // OLF
    bool peakReducer = false;  // PR
    std::string onlineText;    // on-line filter frequency in Hz, e.g. "100"
    std::string peakText;      // peak reducer factors "a / b"
};

// The filter parameters of one slot as the options record keeps them.
struct FilterParameters {
    std::int32_t window = 0; // filterWindow
    float a = 0.0f;          // peakReducerA
    float b = 0.0f;          // peakReducerB
};

using SlotFilterParameters = std::array<FilterParameters, kChartSlots>;

// What every drawing reads from the window and the options.
struct ChartSettings {
    std::array<std::int32_t, kChartSlots> chartChannel{};
    std::int32_t dynamicFrequency = 0; // sampling frequency, Hz
    std::array<SlotFilterControls, kChartSlots> filters{};
    bool alwaysFromBeginning = false; // CheckBox2
};

// One slot series after a drawing: active when its channel was not 0. A slot whose channel lies
// beyond the record (or outside 1..32) is active but gets no points.
struct SlotCurve {
    bool active = false;
    std::int32_t channel = 0;
    std::vector<double> values;
};

// The four slot series of a recording or live drawing. Every point is one record; point i of
// every slot that has points belongs to times[i], the record's time in days, which the chart
// shows as its "nn:ss.zzz" label, or "hh:mm:ss.zzz" once the recording or the live run has
// passed one hour (minutes alone would repeat every hour).
struct ChartCurves {
    std::vector<double> times;
    std::array<SlotCurve, kChartSlots> slotCurves; // not "slots", a keyword in Qt code
    bool hours = false;
    // Index in its file of the record of point 0 (recordings only).
    std::uint64_t firstRecord = 0;

    void clear();
    // The label of point i; empty outside the points.
    std::string label(std::size_t i) const;
    // The label of any time in the form of these curves.
    std::string timeLabel(double days) const;
};

// A range of point indices, both ends included; empty when last < first.
struct IndexRange {
    std::int64_t first = 0;
    std::int64_t last = -1;

    std::int64_t count() const { return last >= first ? last - first + 1 : 0; }
    bool operator==(const IndexRange&) const = default;
};

} // namespace zr90
