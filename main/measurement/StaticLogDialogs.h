#pragma once
// The questions and file dialogs of the static page's log tool bar and its folder button.

#include "main/project/MojOptions.h"
#include "main/project/ProjectMessage.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zr90 {

inline constexpr std::string_view kStaticOpenFilter =
    "*.dan file|*.dan|*.txt file|*.txt|All file *.*|*.*";
inline constexpr std::string_view kStaticSaveFilter =
    "File (*.dan)|*.dan|Text file(*.txt)|*.txt|All file *.*|*.*";
inline constexpr std::string_view kStaticListMask = "*.dan";

// "Measure.." while no data table is mapped: nothing can be averaged.
inline constexpr std::string_view kNoStaticTableText = "No measurement connected..";
inline constexpr std::string_view kNoStaticTableCaption = "Error ! ";

ProjectQuestion newLogQuestion();     // "New ?"
ProjectQuestion disconnectQuestion(); // "Disconnected?"

// The folder the log dialogs start in: `staticDataDir` when it exists, else the start directory.
std::filesystem::path staticDataDirectory(const MojOptions& options,
                                          const std::filesystem::path& startDir);

// "Open data file..": a log file whose lines replace the log memo.
ProjectFileDialog openStaticLogDialog(const MojOptions& options,
                                      const std::filesystem::path& startDir);

// "Save as..": proposes `staticFileName` when that file exists in the folder.
ProjectFileDialog saveStaticLogDialog(const MojOptions& options,
                                      const std::filesystem::path& startDir);

// The chosen file of "Save as..": its folder becomes `staticDataDir`, its name `staticFileName`.
void chooseStaticLogFile(const std::string& chosen, MojOptions& options);

} // namespace zr90
