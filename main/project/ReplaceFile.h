#pragma once
// Replacing a file the user cannot afford to lose (a sensor file with its calibration, a set-up,
// a project): the new content is written to a temporary file beside the old one, flushed to the
// disk, and renamed over the old file in one step. A crash or a full disk at any moment leaves
// either the old file or the new one, complete; a failure removes the temporary file again.

#include "core/TextFile1250.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

// Replaces (or creates) `target` with `bytes`. The temporary file is `tempName` in the target's
// directory, or a fresh hidden name when `tempName` is empty. The new file keeps the old file's
// permissions; a symbolic link is followed, so the file it points to is replaced.
FileStatus replaceFile(const std::filesystem::path& target, std::string_view bytes,
                       std::string_view tempName = {});

// The same for lines of text: code page 1250, every line ended by CR LF.
FileStatus replaceLines1250(const std::filesystem::path& target,
                            const std::vector<std::string>& lines, std::string_view tempName = {});

} // namespace zr90
