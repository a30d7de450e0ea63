/*
 * Settles the static log file's name and folder and appends a line to it. staticLogName keeps the
 * option's name, or the default, and adds ".dan" when the extension is too short. staticLogPath
 * places that name. appendStaticLogLine turns a failed append into the save error message.
 */
#include "main/measurement/StaticLogFile.h"

#include "core/TextFile1250.h"
#include "main/project/ProjectPaths.h"

namespace zr90 {

namespace {

// The extension as the file name functions see it: from the last "." of the name part on.
std::string_view extensionOf(std::string_view name) {
    const auto slash = name.find_last_of('/');
    const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    // Only the part after the last '/' is searched, so a dot in a folder name, as in
    // "logs.old/pomiar", yields no extension.
    const auto dot = base.find_last_of('.');
    return dot == std::string_view::npos ? std::string_view{} : base.substr(dot);
}

} // namespace

StaticLogName staticLogName(std::string_view staticFileName) {
    StaticLogName n;
    n.replaced = staticFileName.empty();
    n.stored = n.replaced ? std::string(kDefaultStaticFileName) : std::string(staticFileName);
    n.used = n.stored;
    if (extensionOf(n.used).size() < 2)
        n.used += ".dan";
    return n;
}

std::filesystem::path staticLogPath(const std::filesystem::path& startDir,
                                    std::string_view staticDataDir, std::string_view usedName) {
    const std::filesystem::path dir = directoryIn(startDir, staticDataDir);
    // The folder text, not the resolved dir, is passed on to fileIn. An empty view stands for the
    // start directory when the configured folder does not exist.
    return fileIn(startDir, isExistingDirectory(dir) ? staticDataDir : std::string_view{},
                  usedName);
}

std::optional<ProjectMessage> appendStaticLogLine(const std::filesystem::path& file,
                                                  std::string_view line) {
    if (appendLine1250(file, line))
        return std::nullopt;
    return ProjectMessage{std::string(kStaticSaveErrorText), std::string(kStaticSaveErrorCaption)};
}

} // namespace zr90
