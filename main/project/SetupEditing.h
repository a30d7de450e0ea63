#pragma once
// Opening and saving the set-up of the channel grid: "Open existing settings.", "Save system
// settings.." (to `setupFileName` in the systems directory) and "Save system seting as..".

#include "main/project/ChannelRows.h"
#include "main/project/MojOptions.h"
#include "main/project/ProjectMessage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zr90 {

inline constexpr std::string_view kSetupFilter = "*.cs file|*.cs*|All file *.*|*.*";
inline constexpr std::string_view kSetupSuffix = "cs";
inline constexpr std::string_view kSetupMissingText = "Config file of system not found!";
inline constexpr std::string_view kWaringCaption = "Waring";

struct SetupLoad {
    std::vector<ChannelRow> rows;          // line i of the file fills grid row i + 1
    int channelCountPosition = 0;          // the up-down "Fix  max number of channels": lines + 1
    std::optional<ProjectMessage> message; // the file could not be read
};

// "Open existing settings.": the dialog starts in `setupDir` (the start directory when that
// does not exist) with the name part of `setupFileName`.
ProjectFileDialog openSetupDialog(const MojOptions& options, const std::filesystem::path& startDir);
// The chosen file: `setupDir` becomes its directory (`setupFileName` stays) and it is loaded.
SetupLoad openSetup(const std::string& chosen, MojOptions& options);

// "Save system settings..": the rows go to `setupFileName`, taken in the systems directory.
std::optional<ProjectMessage> saveSetup(const std::vector<ChannelRow>& rows,
                                        const MojOptions& options,
                                        const std::filesystem::path& startDir);

// "Save system seting as..": the dialog starts in `setupDir` and proposes `setupFileName` when
// that file exists there.
ProjectFileDialog saveSetupAsDialog(const MojOptions& options,
                                    const std::filesystem::path& startDir);
// The chosen file: `setupDir` := its directory, `setupFileName` := its name, the rows go there.
std::optional<ProjectMessage> saveSetupAs(const std::string& chosen,
                                          const std::vector<ChannelRow>& rows, MojOptions& options);

// A set-up file loaded into the grid (also by a click on a system in the project tree).
SetupLoad loadSetup(const std::filesystem::path& file);

} // namespace zr90
