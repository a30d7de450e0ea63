#pragma once
// The viewer's file browser: the masks of its file list and the places box, which offers the
// directories a user keeps files in (the home directory and mounted removable media).
//
// Masks are lists of patterns separated by ";" ("*.dan;*.txt;"). Names are matched without
// regard to case, so the logged files of every writer show ("wyniki.DAN" under "*.dan"), and
// "*.*" means every file, with or without a dot in its name.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

inline constexpr const char* kDefaultFileMask = "*.dan;*.txt;"; // also Edit1's designed text
inline constexpr const char* kDanFilesMask = "*.dan;";          // Pokaplikidanychdan1
inline constexpr const char* kTextFilesMask = "*.txt;*.xls;";   // Pokaplikitxtxls1
inline constexpr const char* kAllFilesMask = "*.*;";            // Pokawszystkiepliki1

// The patterns of a mask, without the empty ones.
std::vector<std::string> maskPatterns(std::string_view mask);

// Whether a file name matches one of the mask's patterns ("*" any run, "?" one character).
bool matchesMask(std::string_view fileName, std::string_view mask);

// The files of `dir` (regular files, also through links) that match the mask, sorted by name
// without regard to case. Hidden files (a name beginning with ".") are left out. A directory
// that cannot be read lists nothing.
std::vector<std::string> listFiles(const std::filesystem::path& dir, std::string_view mask);

// The subdirectories of `dir` (also through links), sorted like the files, hidden ones left out.
std::vector<std::string> listDirectories(const std::filesystem::path& dir);

struct BrowserPlace {
    std::string name; // what the box shows
    std::filesystem::path path;
};

// The places that exist: the home directory first (named by its path), then every mount point
// of the mount table (the text of /proc/self/mounts) that lies below one of `mediaRoots` and is
// a directory, named by its last component, in the table's order.
std::vector<BrowserPlace> browserPlaces(const std::filesystem::path& home,
                                        std::string_view mountTable,
                                        const std::vector<std::filesystem::path>& mediaRoots);

// The same for this user and system: $HOME (or the password entry), /proc/self/mounts, and the
// roots where removable media are mounted ("/media", "/run/media", "/mnt").
std::vector<BrowserPlace> browserPlaces();

} // namespace zr90
