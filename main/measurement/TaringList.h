#pragma once
// The channel list of the taring window: a header line, then one line per channel row of the
// channel grid with its sensor's present offset, and the rules of ticking its lines.

#include "main/project/ChannelRows.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

inline constexpr std::string_view kTareValueHeader = "Tare value";

// One byte per channel row (index = grid row), 1 when the row was ticked for taring. The main
// window keeps it, so a closed taring window preselects the same rows next time. It covers
// every row the channel grid can have.
inline constexpr int kTareSelectionRows = 64;
using TareSelection = std::array<std::uint8_t, kTareSelectionRows>;

struct TaringListRow {
    std::string line;
    bool sensorFound = false;
    bool hasTare = false; // the sensor has a non-empty "Tare" value
};

struct TaringList {
    std::string header;
    std::vector<TaringListRow> rows; // element i is grid row i + 1
    bool allSensorsFound = true;
};

// "%3s %2s %22s  %10s  %s": channel, input, sensor reference, offset, note, each right-aligned
// in its width (counted in characters) and never cut.
std::string taringListLine(std::string_view channel, std::string_view input,
                           std::string_view sensor, std::string_view value, std::string_view note);

// Reads each row's sensor ("S_C" for the line, "Tare" for select-all) in `sensorsDir`. A row
// whose sensor file does not exist shows an empty offset and clears allSensorsFound; it is
// reported once by the caller, not per read.
TaringList buildTaringList(const std::vector<ChannelRow>& rows,
                           const std::filesystem::path& sensorsDir);

// A click on a check box of the list. While the header line is ticked, the rows are exactly those
// with a "Tare" value; unticking the header unticks every row. Otherwise the rows stay as the
// user ticked them.
void applyTareTick(bool headerTicked, bool& selectAll, std::vector<bool>& rowsTicked,
                   const std::vector<bool>& hasTare);

} // namespace zr90
