/*
 * Converts TAB-indented lines to depth-tagged nodes and back; parsing clamps depths, so formatting
 * a parsed tree can write fewer TABs than were read.
 */
#include "main/project/TreeLines.h"

namespace zr90 {

std::vector<TreeLine> parseTreeLines(const std::vector<std::string>& lines) {
    std::vector<TreeLine> tree;
    tree.reserve(lines.size());
    int previous = -1;
    for (const auto& line : lines) {
        std::size_t tabs = 0;
        while (tabs < line.size() && line[tabs] == '\t')
            ++tabs;
        int depth = static_cast<int>(tabs);
        // Tabs 0, 3, 1 give depths 0, 1, 1; previous starts at -1, so the first line always lands
        // at depth 0.
        if (depth > previous + 1)
            depth = previous + 1;
        tree.push_back({depth, line.substr(tabs)});
        previous = depth;
    }
    return tree;
}

std::vector<std::string> formatTreeLines(const std::vector<TreeLine>& tree) {
    std::vector<std::string> lines;
    lines.reserve(tree.size());
    for (const auto& node : tree)
        lines.push_back(
            std::string(static_cast<std::size_t>(node.depth > 0 ? node.depth : 0), '\t') +
            node.text);
    return lines;
}

} // namespace zr90
