#pragma once
// A tree of text lines as the project files and "projectSaveValue.txt" hold it: one node per
// line, its depth written as that many leading TAB characters.

#include <string>
#include <vector>

namespace zr90 {

struct TreeLine {
    int depth = 0;
    std::string text;

    bool operator==(const TreeLine&) const = default;
};

// A line is never more than one level deeper than the line before it (the first line is at
// the top level), so that every line has a parent to hang under.
std::vector<TreeLine> parseTreeLines(const std::vector<std::string>& lines);

std::vector<std::string> formatTreeLines(const std::vector<TreeLine>& tree);

} // namespace zr90
