#pragma once
// The read-only list of measuring inputs on the "System properties.." page: 96 rows by 3
// columns headed "K:", "W:" and "  Note:". The main program leaves its input grid's columns in
// "col1SaveValue.txt" and "col3SaveValue.txt" in the start directory, one cell per line from
// row 0; column 2 of row K describes input K on the channel settings page.

#include <array>
#include <filesystem>
#include <string>

namespace zr90 {

inline constexpr const char* kInputColumn1File = "col1SaveValue.txt";
inline constexpr const char* kInputColumn2File = "col3SaveValue.txt";

class InputList {
public:
    static constexpr int kRows = 96;
    static constexpr int kColumns = 3;

    // Loads both columns where their files exist (a missing one leaves its column empty),
    // then sets the header cells and numbers rows 1, 2, ... for as long as column 1 of the
    // row is not empty.
    void load(const std::filesystem::path& startDir);

    const std::string& cell(int column, int row) const;
    // Column 2 of row K, or an empty text for K outside the list.
    const std::string& inputDescription(int input) const { return cell(2, input); }

private:
    std::array<std::array<std::string, kRows>, kColumns> cells_;
};

} // namespace zr90
