/*
 * Fills a fixed 3-by-96 grid of texts from two code page 1250 line files, adds the headers and row
 * numbers, and serves the cells with a range check.
 */
#include "presenter/InputList.h"

#include "core/TextFile1250.h"

namespace zr90 {

namespace {

// cell() returns a reference, so out-of-range requests need an object that outlives the call.
const std::string kEmpty;

} // namespace

void InputList::load(const std::filesystem::path& startDir) {
    // Every cell is cleared first, so a reload never keeps lines from an earlier file.
    for (auto& column : cells_)
        column.fill(std::string());
    auto fill = [&](int column, const char* name) {
        FileLines file = readLines1250(startDir / name);
        if (!file.status)
            return;
        for (std::size_t row = 0; row < file.lines.size() && row < kRows; ++row)
            cells_[static_cast<std::size_t>(column)][row] = file.lines[row];
    };
    fill(1, kInputColumn1File);
    fill(2, kInputColumn2File);
    cells_[0][0] = "K:";
    cells_[1][0] = "W:";
    cells_[2][0] = "  Note:";
    // Numbering stops at the first empty cell in column 1, even if later rows hold text.
    for (int row = 1; row < kRows && !cells_[1][static_cast<std::size_t>(row)].empty(); ++row)
        cells_[0][static_cast<std::size_t>(row)] = std::to_string(row);
}

const std::string& InputList::cell(int column, int row) const {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows)
        return kEmpty;
    return cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

} // namespace zr90
