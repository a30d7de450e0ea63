#pragma once
// The systems text of a recording header lists, per system, its name and one row per channel:
//   " k<row> <input>  <sensor> \t<note> \t<calibration date>"
// The rows follow each other in the order of the systems, so the n-th row of the text (counted
// over all systems) describes channel n-1 of the records.

#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

struct SystemsTextRow {
    std::string system; // the name of the system the row belongs to
    std::string input;
    std::string sensor; // the sensor reference, trimmed; empty when the cell was empty
    std::string note;
    std::string calibrationDate;
};

// The channel rows of a systems text, in order. Lines that are not channel rows (system names,
// the "Sensors:" heading and the column titles) are skipped.
std::vector<SystemsTextRow> parseSystemsText(std::string_view text);

} // namespace zr90
