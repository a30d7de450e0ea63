/*
 * Builds the taring window's list, a header and one fixed-width line per channel row with the
 * offset read from its sensor file, and applies the select-all rule when a check box is clicked.
 */
#include "main/measurement/TaringList.h"

#include "main/project/MojSensors.h"
#include "main/project/Utf8Text.h"

namespace zr90 {

namespace {

// Widths count UTF-8 characters, not bytes; text at or over the width comes back whole, so a long
// sensor reference widens its line instead of being cut.
std::string right(std::string_view text, std::size_t width) {
    const std::size_t length = utf8Length(text);
    std::string padded(length < width ? width - length : 0, ' ');
    padded += text;
    return padded;
}

} // namespace

std::string taringListLine(std::string_view channel, std::string_view input,
                           std::string_view sensor, std::string_view value, std::string_view note) {
    return right(channel, 3) + " " + right(input, 2) + " " + right(sensor, 22) + "  " +
           right(value, 10) + "  " + std::string(note);
}

TaringList buildTaringList(const std::vector<ChannelRow>& rows,
                           const std::filesystem::path& sensorsDir) {
    TaringList list;
    list.header =
        taringListLine(kChannelHeader, kInputHeader, kSensorHeader, kTareValueHeader, kNoteHeader);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ChannelRow& row = rows[i];
        const std::string ref(trimBlanks(row.sensor));
        TaringListRow r;
        r.sensorFound = MojSensors::SensorFileExists(ref, sensorsDir);
        std::string offset;
        if (r.sensorFound) {
            offset = MojSensors::GetSensorParam("S_C", ref, sensorsDir).value;
            // Only whether "Tare" is non-empty is kept; its text is never shown.
            r.hasTare = !MojSensors::GetSensorParam("Tare", ref, sensorsDir).value.empty();
        } else {
            list.allSensorsFound = false;
        }
        r.line = taringListLine(channelLabel(i + 1), row.input, row.sensor, offset, row.note);
        list.rows.push_back(std::move(r));
    }
    return list;
}

void applyTareTick(bool headerTicked, bool& selectAll, std::vector<bool>& rowsTicked,
                   const std::vector<bool>& hasTare) {
    if (headerTicked) {
        selectAll = true;
        // A row beyond the end of hasTare is unticked: 5 rows with 3 flags leave rows 4 and 5 off.
        for (std::size_t i = 0; i < rowsTicked.size(); ++i)
            rowsTicked[i] = i < hasTare.size() && hasTare[i];
    } else if (selectAll) {
        rowsTicked.assign(rowsTicked.size(), false);
        selectAll = false;
    }
}

} // namespace zr90
