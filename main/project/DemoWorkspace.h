#pragma once
// A small workspace a new user can try at once: a "sensors" folder with a few sensor files (one
// with the two outputs "X"/"Y", one of type "Reference"; those with a tare value also carry the
// range "MIN"/"MAX" that taring rewrites), a "zr90systems" folder with one LAN system, its set-up
// file and a project that uses it, the saved project tree and an options file that points the
// main program at all of it. Everything is written through the program's own writers, so the
// workspace reads back as written.

#include "core/TextFile1250.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zr90 {

inline constexpr std::string_view kDemoSystemHeaderName = "Zdemo";
inline constexpr std::string_view kDemoSystemFile = "Zdemo.sys";
inline constexpr std::string_view kDemoProjectFile = "demo.prjs";
inline constexpr std::string_view kDemoOptionsFile = "VastelMP.bupas";

struct DemoWorkspace {
    FileStatus status; // the first failure; the workspace is then incomplete
    std::filesystem::path sensorsDir;
    std::filesystem::path systemsDir;
    std::filesystem::path systemFile;  // the system description
    std::filesystem::path setupFile;   // its set-up, "Zdemo.cs"
    std::filesystem::path projectFile; // "demo.prjs"
    std::filesystem::path optionsFile; // "VastelMP.bupas" in `folder`
};

// Creates the workspace in `folder` (created when missing; existing files of the same names are
// replaced). `address` is the LAN system's "host:port", e.g. "127.0.0.1:4001".
DemoWorkspace createDemoWorkspace(const std::filesystem::path& folder, std::string_view address);

} // namespace zr90
