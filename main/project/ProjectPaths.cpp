/*
 * Turns the directory and file texts kept in the options, or picked in a dialog, into paths under
 * a given start directory. It also splits a chosen file back into a directory text and a name. The
 * sensor and systems list directories fall back from the stored folder to a standard subfolder and
 * then to the start directory.
 */
#include "main/project/ProjectPaths.h"

#include <system_error>

namespace zr90 {

namespace fs = std::filesystem;

fs::path directoryIn(const fs::path& startDir, std::string_view dir) {
    if (dir.empty())
        return startDir;
    // A relative text is joined below the start directory, not the process's current directory.
    fs::path p{std::string(dir)};
    if (!p.is_absolute())
        p = startDir / p;
    // Directories are kept with a trailing separator; the path names the directory itself.
    if (!p.has_filename() && p.has_relative_path())
        p = p.parent_path();
    return p;
}

fs::path fileIn(const fs::path& startDir, std::string_view dir, std::string_view name) {
    fs::path p{std::string(name)};
    if (p.is_absolute())
        return p;
    return directoryIn(startDir, dir) / p;
}

std::string directoryTextOf(std::string_view file) {
    fs::path parent = fs::path{std::string(file)}.parent_path();
    // A bare name such as "p.prjs" has no directory part and gives "", while "/a/b/p.prjs" gives
    // "/a/b/".
    if (parent.empty())
        return {};
    std::string text = parent.string();
    if (text.back() != '/')
        text += '/';
    return text;
}

std::string fileNameOf(std::string_view file) {
    return fs::path{std::string(file)}.filename().string();
}

bool isExistingDirectory(const fs::path& dir) {
    std::error_code ec;
    // A path that cannot be examined counts as absent; no error is reported.
    return !dir.empty() && fs::is_directory(dir, ec);
}

bool isExistingFile(const fs::path& file) {
    std::error_code ec;
    return !file.empty() && fs::is_regular_file(file, ec);
}

namespace {

fs::path listDirectory(std::string_view stored, const fs::path& startDir, std::string_view folder) {
    if (!stored.empty()) {
        // A stored folder that no longer exists falls through to the standard folder, then to the
        // start directory.
        fs::path dir = directoryIn(startDir, stored);
        if (isExistingDirectory(dir))
            return dir;
    }
    fs::path standard = startDir / std::string(folder);
    return isExistingDirectory(standard) ? standard : startDir;
}

} // namespace

fs::path sensorsDirectory(const MojOptions& options, const fs::path& startDir) {
    return listDirectory(options.getSensorsDir(), startDir, "sensors");
}

fs::path systemsDirectory(const MojOptions& options, const fs::path& startDir) {
    return listDirectory(options.getSystemsDir(), startDir, "zr90systems");
}

} // namespace zr90
