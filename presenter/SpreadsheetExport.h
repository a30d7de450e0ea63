#pragma once
// Handing the selected file of the file browser to a spreadsheet program, and the save
// directory to the file manager.
//
// A .dan file is first converted into a tab-separated copy with decimal commas, which
// spreadsheets with a comma locale read as numbers: every run of spaces becomes one tab, every
// "." a ",", every line end a single line feed (a last line without one stays without), and
// all other bytes stay as they are, so the copy keeps the code page 1250 of the file. The copy is named after
// the file with ".txt" appended ("wyniki.dan" gives "wyniki.dan.txt") and lies beside it; an
// existing copy is replaced.
//
// Only ".dan" (exactly so) is converted; any other file ("wyniki.DAN" too) is opened as it is.
// A program that cannot be started is reported.

#include "core/ProcessLauncher.h"
#include "presenter/DesktopLaunch.h"
#include "presenter/MojPresenterOptions.h"
#include "presenter/PresenterMessage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

inline constexpr const char* kExportErrorCaption = "Błąd...";
inline constexpr const char* kCannotOpenSelectedText = "Błąd otwarcia pliku..";
inline constexpr const char* kConversionFailedText =
    "Błąd konwersji, Zmiń nazwę lub zamknij plik w Excelu";
inline constexpr const char* kSpreadsheetStartFailedText =
    "Nie można uruchomić arkusza kalkulacyjnego";
inline constexpr const char* kAccessDeniedText = "Dostęp zabroniony!";
inline constexpr const char* kAccessDeniedCaption = "Uwaga!";

// The two "Insert to ..." items; with no Excel on this system both start the same program.
enum class SpreadsheetItem { Excel, OpenOffice };

// The converted copy's name: the selected name with ".txt" appended.
std::string convertedFileName(std::string_view selected);

// The conversion of a file's bytes.
std::string tabSeparatedText(std::string_view bytes);

struct Conversion {
    std::filesystem::path target;            // the copy, beside the source
    std::optional<PresenterMessage> failure; // nothing was started
};

// Converts `source` into its copy. A source that cannot be read gives "Błąd otwarcia pliku..",
// a copy that cannot be written (held open, read-only directory) "Błąd konwersji, ...", both
// captioned "Błąd...".
Conversion convertForSpreadsheet(const std::filesystem::path& source);

struct InsertResult {
    std::optional<LaunchCommand> command;    // what was started (or tried)
    std::optional<PresenterMessage> message; // show this
    // The window refreshes the file list afterwards in every case.
};

// "Insert to MS Excel" / "Insert to OpenOffice" on the file selected in Edit1 (`selected`, a
// name in the browser's directory `browserDir`, or an absolute path). A selected file that does
// not exist is reported with "Błąd otwarcia pliku.." instead of being handed on; a program that
// is not found or does not start with kSpreadsheetStartFailedText.
InsertResult insertIntoSpreadsheet(SpreadsheetItem item, const std::filesystem::path& browserDir,
                                   std::string_view selected, std::string_view pathVariable,
                                   ProcessLauncher& launcher);

// "MS Explorer": the file manager on saveDir (a relative one below the start directory, an
// empty one the start directory). "Dostęp zabroniony!" ("Uwaga!") when the directory does not
// exist or no file manager starts.
InsertResult openSaveDirectory(const MojPresenterOptions& options,
                               const std::filesystem::path& startDir, std::string_view pathVariable,
                               ProcessLauncher& launcher);

} // namespace zr90
