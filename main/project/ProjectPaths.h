#pragma once
// Directories and file names of the project files. Every name without a directory is taken in a
// directory passed in, and a directory text kept in the options is taken below the start
// directory when it is relative: nothing here looks at the process's current directory.

#include "main/project/MojOptions.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zr90 {

// The directory that a stored directory text names: the start directory when the text is empty,
// the text below the start directory when it is relative, the text itself when absolute.
std::filesystem::path directoryIn(const std::filesystem::path& startDir, std::string_view dir);

// A file name as the user or a file gave it: taken as it is when absolute, otherwise in
// directoryIn(startDir, dir).
std::filesystem::path fileIn(const std::filesystem::path& startDir, std::string_view dir,
                             std::string_view name);

// The directory part of a chosen file, with a trailing separator, as the options keep it.
std::string directoryTextOf(std::string_view file);

// The name part of a chosen file.
std::string fileNameOf(std::string_view file);

bool isExistingDirectory(const std::filesystem::path& dir);
bool isExistingFile(const std::filesystem::path& file);

// The directory the sensor list shows and the sensor files are read from: `sensorsDir` when it
// names an existing directory, else the folder "sensors" of the start directory when it exists,
// else the start directory.
std::filesystem::path sensorsDirectory(const MojOptions& options,
                                       const std::filesystem::path& startDir);

// The same rule for `systemsDir` and the folder "zr90systems": where the system descriptions,
// their set-up files and the project files are.
std::filesystem::path systemsDirectory(const MojOptions& options,
                                       const std::filesystem::path& startDir);

} // namespace zr90
