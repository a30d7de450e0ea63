#pragma once
// What a file dialog of the presenter starts with; the window hands it to its Prompts.

#include <filesystem>
#include <string>

namespace zr90 {

struct DialogStart {
    std::filesystem::path directory;
    std::string fileName;
    std::string filter;        // pairs of text|pattern
    std::string defaultSuffix; // without the dot; empty: the name is taken as chosen
};

} // namespace zr90
