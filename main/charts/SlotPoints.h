#pragma once
// The per-record work that the recording and the live drawings share. A drawing starts by
// clearing the four slots; then every record gives each slot whose channel lies inside the
// record its own copy of the value, passed through the slot's checked filters, and the copy
// becomes a point once drawing has begun. Each slot works on its own copy, so two slots that
// show one channel with different filters show different curves.

#include "core/Tabela.h"
#include "main/charts/ChartFilters.h"
#include "main/charts/ChartSlots.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zr90 {

class SlotPoints {
  public:
    // Clears `curves` for a new drawing (a slot is active when its channel is not 0; the buffers
    // keep their room) and notes which slots read a value from records of `recordLength` bytes.
    SlotPoints(const ChartSettings& settings, std::uint32_t recordLength, ChartCurves& curves);

    // From now on values pass through the slots' checked filters with the parameters of their
    // set-up. Without this call no value is filtered.
    void useFilters(ChartFilters& filters, const SlotFilterParameters& params);

    // Room for `points` points in every slot that gets points.
    void reserve(std::size_t points);

    // One record. The filters see it in any case; with `draw` it becomes a point of each slot
    // that reads it, and its time the label of that point.
    void add(const Tabela& record, bool draw) {
        if (draw)
            curves_.times.push_back(record.time);
        for (int s = 0; s < kChartSlots; ++s) {
            const auto u = static_cast<std::size_t>(s);
            if (!reads_[u])
                continue;
            float value = record.values[index_[u]];
            if (filtered_[u])
                value = filters_->process(s, value, settings_.filters[u], (*params_)[u]);
            if (draw)
                curves_.slotCurves[u].values.push_back(value);
        }
    }

  private:
    const ChartSettings& settings_;
    ChartCurves& curves_;
    ChartFilters* filters_ = nullptr;
    const SlotFilterParameters* params_ = nullptr;
    std::array<bool, kChartSlots> reads_{};
    std::array<bool, kChartSlots> filtered_{};
    std::array<int, kChartSlots> index_{};
};

} // namespace zr90
