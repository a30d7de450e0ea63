#pragma once
// Reading the copy's configuration when its main window is created.

#include "presenter/MojPresenterOptions.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zr90 {

inline constexpr const char* kDefaultsStatusText = "Ustawiono domyślne parametry";
inline constexpr const char* kReadOnlyText = "Tryb tylko do odczytu";

struct ConfigurationAtStart {
    bool fromFile = false;                 // the window applies the stored geometry
    std::optional<std::string> statusText; // second status bar panel
};

// Reads the configuration file (a shorter, older file fills the front of the record). When it
// cannot be opened the record gets the first-start defaults and the status text says so.
ConfigurationAtStart loadConfigurationAtStart(MojPresenterOptions& options,
                                              const std::filesystem::path& file);

// A stored panel size as the window applies it: at least `minimum` pixels (22 for the file and
// chart panels).
inline int panelSize(int stored, int minimum = 22) { return stored < minimum ? minimum : stored; }

} // namespace zr90
