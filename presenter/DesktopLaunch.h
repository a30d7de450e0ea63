#pragma once
// Handing a file or a directory to a program of the desktop: the spreadsheet program for the
// "Insert to ..." items and the file manager for "MS Explorer". Programs are found on PATH and
// started through the ProcessLauncher with an argument vector, never through a shell; a file
// name is passed as an absolute path, so a name beginning with "-" cannot pass for an option.

#include "core/ProcessLauncher.h"
#include "presenter/PresenterMessage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

struct LaunchCommand {
    std::string program;           // the executable found on PATH
    std::vector<std::string> argv; // argv[0] is the program's name, then the arguments

    bool operator==(const LaunchCommand&) const = default;
};

// The first executable regular file `name` in the directories of `pathVariable` (":"-separated;
// empty entries are skipped, as are relative ones, which would depend on the current directory).
std::optional<std::filesystem::path> findOnPath(std::string_view name,
                                                std::string_view pathVariable);

// Calc's import of a tab-separated text in code page 1250 whose numbers have decimal commas
// (Polish number format): it opens such a file as a sheet of numbers, without the import dialog.
inline constexpr std::string_view kCalcTabTextImport =
    "--infilter=Text - txt - csv (StarCalc):9,34,33,1,,1045";

// The spreadsheet for a file: LibreOffice Calc ({"localc", file}, else {"libreoffice", "--calc",
// file}), or when it is not installed the desktop's default application for the file
// ({"xdg-open", file}). nullopt when none of them is found. `tabText`: the file is such a
// converted text, and Calc is told how to read it.
std::optional<LaunchCommand> spreadsheetCommand(const std::filesystem::path& file,
                                                std::string_view pathVariable,
                                                bool tabText = false);

// The file manager on a directory: the desktop's default application for it, {"xdg-open", dir}.
std::optional<LaunchCommand> fileManagerCommand(const std::filesystem::path& dir,
                                                std::string_view pathVariable);

// Starts the command; `failure` comes back when there is no command or it cannot be started.
std::optional<PresenterMessage> launch(const std::optional<LaunchCommand>& command,
                                       ProcessLauncher& launcher, const PresenterMessage& failure);

} // namespace zr90
