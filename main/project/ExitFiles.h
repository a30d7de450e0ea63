#pragma once
// The files of the main window in the start directory: the options record, named after the
// executable, the three channel-grid columns and the project tree. They are read once at start
// and written by both ways of leaving the program.

#include "main/project/MojOptions.h"
#include "main/project/ProjectTree.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

inline constexpr std::array<const char*, 3> kColumnFiles = {
    "col1SaveValue.txt", "col2SaveValue.txt", "col3SaveValue.txt"};
inline constexpr const char* kProjectSaveFile = "projectSaveValue.txt";

// "VastelMP" and "VastelMP.exe" both give "VastelMP.bupas".
std::string optionsFileName(std::string_view executableName);

// The caption of the main window: "KOVA VastelMP 2013 - " and the executable's name.
std::string mainWindowCaption(std::string_view executableName);

// Columns 1, 2 and 3 of the channel grid, one cell per line, row 0 first; a missing file is
// nullopt and is skipped by the caller.
using GridColumns = std::array<std::optional<std::vector<std::string>>, 3>;
GridColumns loadGridColumns(const std::filesystem::path& startDir);

// The project tree of the last exit; nullopt when there is none.
std::optional<ProjectTree> loadSavedTree(const std::filesystem::path& startDir);

struct ExitMessage {
    std::string text;
    std::string caption;
};

struct ExitFilesContent {
    ProjectTree tree;
    std::array<std::vector<std::string>, 3> columns; // every row of grid columns 1, 2, 3
};

// Writes the tree, the three columns and the options record, in this order. Every file is
// tried; each one that could not be written gives one message, the options file the
// traditional "Save error " box.
std::vector<ExitMessage> saveExitFiles(const std::filesystem::path& startDir,
                                       const std::string& optionsFile, const MojOptions& options,
                                       const ExitFilesContent& content);

} // namespace zr90
