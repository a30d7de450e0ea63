#pragma once
// Up to three copies of the presenter run side by side under different program names
// (TarsilVizor, TarsilVizor2, TarsilVizor3); a copy knows itself only by the name it was started
// under, never by the resolved path of its executable, and keeps its configuration in a file
// named after it.

#include <string>
#include <string_view>

namespace zr90 {

inline constexpr const char* kPresenterDesignCaption = "KOVA TarsilVizor";
inline constexpr const char* kPresenterApplicationTitle = "TarsilVizor";

// The program name of argv[0]: without its directory. An empty name (a launcher may pass none)
// is taken as "TarsilVizor", so the copy still has a configuration file of its own kind.
std::string presenterProgramName(std::string_view argv0);

// The copy's configuration file, relative to the start directory: the program name without a
// trailing ".exe", followed by ".bupas" ("TarsilVizor2" and "TarsilVizor2.exe" both give
// "TarsilVizor2.bupas").
std::string presenterConfigurationFileName(std::string_view argv0);

// The main window's caption: "KOVA TarsilVizor - " followed by the program name.
std::string presenterWindowCaption(std::string_view argv0);

} // namespace zr90
