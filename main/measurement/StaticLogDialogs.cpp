/*
 * Builds the yes/no questions and the open and save dialogs of the static log, and stores the file
 * chosen for saving back into the options. Both dialogs start in staticDataDirectory, which falls
 * back to the start directory when the configured folder does not exist. chooseStaticLogFile
 * writes the folder and the name that saveStaticLogDialog reads the next time.
 */
#include "main/measurement/StaticLogDialogs.h"

#include "main/project/ChannelRows.h"
#include "main/project/ProjectPaths.h"

namespace zr90 {

ProjectQuestion newLogQuestion() {
    return {"New ?", std::string(kConfirmCaption), ProjectButtons::YesNo};
}

ProjectQuestion disconnectQuestion() {
    return {"Disconnected?", std::string(kConfirmCaption), ProjectButtons::YesNo};
}

std::filesystem::path staticDataDirectory(const MojOptions& options,
                                          const std::filesystem::path& startDir) {
    const std::filesystem::path dir = directoryIn(startDir, options.getStaticDataDir());
    return isExistingDirectory(dir) ? dir : startDir;
}

ProjectFileDialog openStaticLogDialog(const MojOptions& options,
                                      const std::filesystem::path& startDir) {
    ProjectFileDialog d;
    d.title = "Open data file..";
    d.directory = staticDataDirectory(options, startDir).string();
    d.fileName = "*.dan";
    d.filter = std::string(kStaticOpenFilter);
    return d;
}

ProjectFileDialog saveStaticLogDialog(const MojOptions& options,
                                      const std::filesystem::path& startDir) {
    ProjectFileDialog d;
    d.title = "Save as..";
    const std::filesystem::path dir = staticDataDirectory(options, startDir);
    d.directory = dir.string();
    const std::string name = options.getStaticFileName();
    // The stored name is proposed only when that file exists in the chosen folder; otherwise
    // fileName is left unset.
    if (!name.empty() && isExistingFile(dir / name))
        d.fileName = name;
    d.filter = std::string(kStaticSaveFilter);
    d.defaultSuffix = "dan";
    return d;
}

void chooseStaticLogFile(const std::string& chosen, MojOptions& options) {
    options.setStaticDataDir(directoryTextOf(chosen));
    options.setStaticFileName(fileNameOf(chosen));
}

} // namespace zr90
