/*
 * Derives the options file name and window caption from the executable's name, and reads and
 * writes the files kept in the start directory. Loading tolerates missing files by leaving results
 * empty. Saving attempts every file and collects one message per failure instead of stopping.
 */
#include "main/project/ExitFiles.h"

#include "core/TextFile1250.h"

namespace zr90 {

namespace fs = std::filesystem;

namespace {

// Strips ".exe" only from a longer name, and the match is case-sensitive: "app.exe" gives "app",
// while ".exe" and "app.EXE" stay unchanged.
std::string_view withoutExe(std::string_view executableName) {
    if (executableName.size() > 4 && executableName.ends_with(".exe"))
        executableName.remove_suffix(4);
    return executableName;
}

} // namespace

std::string optionsFileName(std::string_view executableName) {
    return std::string(withoutExe(executableName)) + ".bupas";
}

std::string mainWindowCaption(std::string_view executableName) {
    return "KOVA VastelMP 2013 - " + std::string(withoutExe(executableName));
}

GridColumns loadGridColumns(const fs::path& startDir) {
    GridColumns columns;
    for (std::size_t i = 0; i < kColumnFiles.size(); ++i) {
        FileLines file = readLines1250(startDir / kColumnFiles[i]);
        // A column whose file cannot be read stays nullopt.
        if (file.status)
            columns[i] = std::move(file.lines);
    }
    return columns;
}

std::optional<ProjectTree> loadSavedTree(const fs::path& startDir) {
    FileLines file = readLines1250(startDir / kProjectSaveFile);
    // An unreadable file gives nullopt; a readable one is always parsed, even when it is empty.
    if (!file.status)
        return std::nullopt;
    return ProjectTree::fromLines(file.lines);
}

std::vector<ExitMessage> saveExitFiles(const fs::path& startDir, const std::string& optionsFile,
                                       const MojOptions& options, const ExitFilesContent& content) {
    std::vector<ExitMessage> messages;
    // Each failed text file adds its error text under a fixed caption.
    auto write = [&](const char* name, const std::vector<std::string>& lines) {
        if (FileStatus status = writeLines1250(startDir / name, lines); !status)
            messages.push_back({status.error, "VastelMP"});
    };
    write(kProjectSaveFile, content.tree.toLines());
    for (std::size_t i = 0; i < kColumnFiles.size(); ++i)
        write(kColumnFiles[i], content.columns[i]);
    if (SaveResult saved = options.save(startDir / optionsFile); !saved)
        messages.push_back({std::string(saved.text), std::string(saved.caption)});
    return messages;
}

} // namespace zr90
