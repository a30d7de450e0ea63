#pragma once
// Whether the measurement the presenter copies from is still delivering. A presenter that keeps
// computing from a table nobody writes any more would log the same values again and again as
// if they were new measurements; this tells such passes apart.

#include "core/SharedSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

inline constexpr std::string_view kTableStoppedText =
    "No live data: no measurement is running. Values are not logged.";
inline constexpr std::string_view kTableStalledText =
    "No live data: no new record for more than two periods. Values are not logged.";

class TableAdvance {
  public:
    enum class Verdict { Advancing, Stopped, Stalled };

    // One pass at `nowMs` with its period (0: a single measurement on request, which is only
    // judged by measureOn). `copy` is the settings block copied for the pass,
    // `writeIndex` the table's write position as read then. The table advances when the
    // measurement, its published record count or the write position has changed since the
    // last pass.
    Verdict look(const SharedSettings& copy, std::int32_t writeIndex, std::int64_t nowMs,
                 std::int64_t periodMs);

    // The status-bar text of a verdict; empty for Advancing.
    static std::string text(Verdict verdict);

  private:
    struct Position {
        std::int32_t serial;
        std::int64_t published;
        std::int32_t writeIndex;
        bool operator==(const Position&) const = default;
    };
    std::optional<Position> last_;
    std::int64_t lastAdvanceMs_ = 0;
};

} // namespace zr90
