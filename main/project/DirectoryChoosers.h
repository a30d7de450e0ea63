#pragma once
// "Open sensors directory." on the "Sensors" and on the "Systems" page: the user picks a file in
// the folder wanted, and that file's folder becomes `sensorsDir` or `systemsDir`.

#include "main/project/MojOptions.h"
#include "main/project/ProjectMessage.h"

#include <filesystem>
#include <string>

namespace zr90 {

inline constexpr std::string_view kSensorFilter = "*.s file|*.s*|All file *.*|*.*";
inline constexpr std::string_view kSensorMask = "*.s*";

// Starts in `sensorsDir` when it exists, otherwise in the start directory.
ProjectFileDialog sensorsDirDialog(const MojOptions& options,
                                   const std::filesystem::path& startDir);
void chooseSensorsDir(const std::string& chosen, MojOptions& options);

// Starts in `systemsDir` when it exists, otherwise in the start directory. The chosen file's
// folder becomes `systemsDir`; an existing chosen file is also remembered as `lastSystemFile`.
ProjectFileDialog systemsDirDialog(const MojOptions& options,
                                   const std::filesystem::path& startDir);
void chooseSystemsDir(const std::string& chosen, MojOptions& options);

} // namespace zr90
