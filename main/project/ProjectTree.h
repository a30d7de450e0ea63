#pragma once
// The project tree (`TreeView2`): the lines of the system descriptions of a project, separated by
// a line of 42 "-". A system takes part in a measurement when its header node is expanded; the
// expansion is a flag on the node and is never stored in a file, so a loaded project starts with
// every system inactive.
//
// Text format (project files ".prjs" and "projectSaveValue.txt"): code page 1250, CR LF, one
// node per line in tree order, a node at depth d written as d TAB characters and its text.

#include "core/TextFile1250.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

inline constexpr std::string_view kSystemSeparator = "------------------------------------------";
static_assert(kSystemSeparator.size() == 42);

// "All active..." stops after this many lines.
inline constexpr int kMaxActivatedLines = 50;

struct ProjectNode {
    std::string text;
    int depth = 0;
    bool expanded = false;
    friend bool operator==(const ProjectNode&, const ProjectNode&) = default;
};

class ProjectTree {
public:
    // Builds the tree from its text lines. A line indented more than one level deeper than the
    // line before it is taken one level deeper (the first line at depth 0).
    static ProjectTree fromLines(const std::vector<std::string>& lines);
    std::vector<std::string> toLines() const;

    // Loading replaces the tree only when the file could be read.
    FileStatus load(const std::filesystem::path& file);
    // Replaces the file in one step; a failed save leaves the previous file.
    FileStatus save(const std::filesystem::path& file) const;

    const std::vector<ProjectNode>& nodes() const { return nodes_; }
    std::size_t size() const { return nodes_.size(); }
    bool empty() const { return nodes_.empty(); }
    const std::string& text(std::size_t index) const { return nodes_.at(index).text; }
    void clear() { nodes_.clear(); }

    bool hasChildren(std::size_t index) const;
    std::optional<std::size_t> firstChild(std::size_t index) const;
    // One past the last node below `index` (its subtree ends there).
    std::size_t subtreeEnd(std::size_t index) const;

    bool isExpanded(std::size_t index) const { return nodes_.at(index).expanded; }
    void setExpanded(std::size_t index, bool expanded) { nodes_.at(index).expanded = expanded; }

    // "All active..." (true) and "All not active..." (false): every node whose text begins with
    // a character at or above "A" other than "9" is expanded or collapsed, in tree order, up to
    // the 50th such node. Returns the number of nodes changed.
    int setAllExpanded(bool expanded);

    // Appends a system description (lines in the tree's text format) below the separator line.
    // Expansion states of the nodes already in the tree are kept.
    void appendSystem(const std::vector<std::string>& descriptionLines);

    // Removes every header node whose text equals `header` (and that begins with "Z") with all
    // nodes below it, and the separator line directly above it. A line above it that is not the
    // separator stays. Returns the number of systems removed.
    int removeSystem(std::string_view header);

private:
    std::vector<ProjectNode> nodes_;
};

// A header line of a system: its first character is "Z".
bool isSystemHeader(std::string_view line);

} // namespace zr90
