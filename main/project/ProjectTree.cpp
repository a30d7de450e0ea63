/*
 * Keeps the project tree as a flat list of nodes in tree order, each with its text, depth and
 * expansion flag. Parent and child links come only from the depths: a node's subtree is the run of
 * deeper nodes after it. Files pass through the tab-indented line form, and appending a system
 * rebuilds the tree from those lines. The expansion flags never reach a file.
 */
#include "main/project/ProjectTree.h"

#include "main/project/ReplaceFile.h"

#include <algorithm>

namespace zr90 {

bool isSystemHeader(std::string_view line) {
    return !line.empty() && line.front() == 'Z';
}

ProjectTree ProjectTree::fromLines(const std::vector<std::string>& lines) {
    ProjectTree tree;
    int previous = -1;
    for (const std::string& line : lines) {
        // A line of tabs only has no non-tab character, so all of it counts as indent and its text
        // is empty.
        const std::size_t tabs = line.find_first_not_of('\t');
        const std::size_t depthTabs = tabs == std::string::npos ? line.size() : tabs;
        // The depth is clamped one below the previous line. For "Z1" then "\t\t\tA", the second
        // line gets min(3, 0+1) = 1, and saving writes it back with one tab.
        const int depth = std::min(static_cast<int>(depthTabs), previous + 1);
        tree.nodes_.push_back({line.substr(depthTabs), depth, false});
        previous = depth;
    }
    return tree;
}

std::vector<std::string> ProjectTree::toLines() const {
    std::vector<std::string> lines;
    lines.reserve(nodes_.size());
    for (const ProjectNode& node : nodes_)
        lines.push_back(std::string(static_cast<std::size_t>(node.depth), '\t') + node.text);
    return lines;
}

FileStatus ProjectTree::load(const std::filesystem::path& file) {
    FileLines read = readLines1250(file);
    if (read.status)
        *this = fromLines(read.lines);
    return read.status;
}

FileStatus ProjectTree::save(const std::filesystem::path& file) const {
    return replaceLines1250(file, toLines());
}

bool ProjectTree::hasChildren(std::size_t index) const {
    // An index at or past the last node answers false before at() is reached.
    return index + 1 < nodes_.size() && nodes_[index + 1].depth > nodes_.at(index).depth;
}

std::optional<std::size_t> ProjectTree::firstChild(std::size_t index) const {
    if (!hasChildren(index))
        return std::nullopt;
    return index + 1;
}

std::size_t ProjectTree::subtreeEnd(std::size_t index) const {
    const int depth = nodes_.at(index).depth;
    std::size_t end = index + 1;
    // The subtree ends at the first later node that is no deeper than `index`.
    while (end < nodes_.size() && nodes_[end].depth > depth)
        ++end;
    return end;
}

int ProjectTree::setAllExpanded(bool expanded) {
    int count = 0;
    for (ProjectNode& node : nodes_) {
        if (node.text.empty())
            continue;
        const unsigned char first = static_cast<unsigned char>(node.text.front());
        // Texts beginning below 'A', such as digits, spaces and the separator's '-', are neither
        // changed nor counted.
        if (first == ' ' || first == '9' || first < 'A')
            continue;
        if (++count > kMaxActivatedLines)
            return kMaxActivatedLines;
        node.expanded = expanded;
    }
    return count;
}

void ProjectTree::appendSystem(const std::vector<std::string>& descriptionLines) {
    std::vector<std::string> lines = toLines();
    lines.emplace_back(kSystemSeparator);
    lines.insert(lines.end(), descriptionLines.begin(), descriptionLines.end());
    // Rebuilding from text applies the same depth clamping to the new lines. The old nodes keep
    // their positions, so their flags are copied by index, and the appended nodes start collapsed.
    ProjectTree rebuilt = fromLines(lines);
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        rebuilt.nodes_[i].expanded = nodes_[i].expanded;
    nodes_ = std::move(rebuilt.nodes_);
}

int ProjectTree::removeSystem(std::string_view header) {
    if (!isSystemHeader(header))
        return 0;
    int removed = 0;
    for (std::size_t i = 0; i < nodes_.size();) {
        if (nodes_[i].text != header) {
            ++i;
            continue;
        }
        std::size_t first = i;
        // Only a separator directly above the header is taken along with the system.
        if (i > 0 && nodes_[i - 1].text == kSystemSeparator)
            first = i - 1;
        nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(first),
                     nodes_.begin() + static_cast<std::ptrdiff_t>(subtreeEnd(i)));
        // Scanning resumes where the erased range began, so repeated headers are each removed.
        i = first;
        ++removed;
    }
    return removed;
}

} // namespace zr90
