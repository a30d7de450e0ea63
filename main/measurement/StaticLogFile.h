#pragma once
// The static log file: one log line per logged measurement, appended in code page 1250 with
// CR LF and closed again; no header line, so the first line of a new file is a data line.

#include "main/project/ProjectMessage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

inline constexpr std::string_view kDefaultStaticFileName = "staticFileName.dan";
inline constexpr std::string_view kStaticSaveErrorText = "Save error ";
inline constexpr std::string_view kStaticSaveErrorCaption = "Vizor vastel";

struct StaticLogName {
    // The name the option holds from now on: `staticFileName`, or "staticFileName.dan" when it
    // was empty (the window then shows it in "Static file name:").
    std::string stored;
    bool replaced = false;
    // The name written to: the stored one with ".dan" appended when its extension, counted with
    // its dot, has fewer than 2 characters ("pomiar" and "pomiar." but not "pomiar.txt").
    std::string used;
};

StaticLogName staticLogName(std::string_view staticFileName);

// Where the file goes: the name in `staticDataDir` when that names an existing folder (a relative
// folder is taken below the start directory), otherwise in the start directory. An absolute
// name is taken as it is.
std::filesystem::path staticLogPath(const std::filesystem::path& startDir,
                                    std::string_view staticDataDir, std::string_view usedName);

// Appends the line; "Save error " (caption "Vizor vastel") when the file cannot be written.
std::optional<ProjectMessage> appendStaticLogLine(const std::filesystem::path& file,
                                                  std::string_view line);

} // namespace zr90
