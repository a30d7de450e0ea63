#pragma once
// "Save config." and "Open config.": the whole configuration record saved under any name and
// opened again later, for example to switch between prepared sets of channels, also between
// the copies of the presenter. The file is the raw 59400-byte record, named with ".bupas".
//
// A file of another size is read as far as it goes, as the copy's own file is at start: a
// shorter one (an earlier release wrote 57960 bytes) fills the front of the record and the rest
// keeps what the record held; of a longer one only the first 59400 bytes are used. Only a file
// that cannot be opened at all is refused.
//
// The dialogs start in configDir, the directory of the last configuration saved. The process's
// current directory is never changed: every directory is passed on explicitly.

#include "presenter/ConfigurationView.h"
#include "presenter/DialogStart.h"
#include "presenter/MojPresenterOptions.h"
#include "presenter/MonitoringLoop.h"
#include "presenter/PresenterMessage.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

inline constexpr std::string_view kPresenterOpenErrorText = "Open error ";
inline constexpr const char* kConfigFileFilter = "*.bupas file|*.bupas";
inline constexpr const char* kConfigExtension = ".bupas";
inline constexpr const char* kConfigOpenFileName = "*.bupas";

// Save dialog: in configDir (a relative one below the start directory, an empty one the start
// directory), file name ".bupas". It adds no extension of its own: ".bupas" is appended to
// whatever name is chosen.
DialogStart saveConfigDialog(const MojPresenterOptions& options,
                             const std::filesystem::path& startDir);

// Open dialog: in configDir when it exists, else in the start directory; file name "*.bupas".
DialogStart openConfigDialog(const MojPresenterOptions& options,
                             const std::filesystem::path& startDir);

// The chosen name with ".bupas" appended, always ("konfig.bupas" gives "konfig.bupas.bupas").
std::filesystem::path configFileName(const std::filesystem::path& chosen);

struct ConfigSaveResult {
    std::filesystem::path file;              // the file written (or tried)
    std::optional<PresenterMessage> failure; // "Save error " / "DIM"
};

// "Save config." after the dialog was confirmed with `chosen`. The window has stored its
// geometry before the dialog (storeWindowGeometry), so a cancelled dialog keeps it too. The
// chosen file's directory becomes configDir; the record is written to configFileName(chosen).
ConfigSaveResult saveConfigurationAs(MojPresenterOptions& options,
                                     const std::filesystem::path& chosen);

struct ConfigOpenResult {
    std::optional<PresenterMessage> failure; // "Open error " / "DIM": nothing changed
    std::size_t bytesRead = 0;               // how much of the record the file filled
    std::optional<ConfigurationView> view;   // what the window shows now, when opened
};

// "Open config." after the dialog was confirmed with `chosen`: reads the file into the record
// and applies it (geometry, panel sizes and everything applyConfiguration shows).
ConfigOpenResult openConfiguration(MojPresenterOptions& options, MonitoringLoop& loop,
                                   const std::filesystem::path& chosen,
                                   const std::filesystem::path& startDir);

} // namespace zr90
