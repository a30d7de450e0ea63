#pragma once
// The desktop entry of a presenter copy kept in the user's own folder, so that the desktop's
// menu starts the copy the way VastelMP does: the copy's own program, without arguments.

#include <filesystem>
#include <string>

namespace zr90 {

// The "applications" folder of the user's data folder; empty when that is unknown.
std::filesystem::path userApplicationsDir();

// The entry's file name for copy `copy` ("com.kova.TarsilVizor2.desktop").
std::string presenterCopyEntryName(int copy);

// The text of the entry for copy `copy` at `program` (an absolute path); empty for a path that
// an entry cannot hold (a line break).
std::string presenterCopyEntry(int copy, const std::filesystem::path& program);

// `path` as one argument of a desktop entry's Exec line: quoted, with the characters the
// format reserves escaped, so that no folder name can add or change an argument.
std::string desktopExecArgument(const std::string& path);

} // namespace zr90
