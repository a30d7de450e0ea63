/*
 * Links the set-up menu commands to set-up files. The dialog builders take the start directory and
 * proposed name from MojOptions. After the dialog, the handlers update the options and then load
 * or write the chosen file. Failures come back as ProjectMessage values, and nullopt means the
 * save succeeded.
 */
#include "main/project/SetupEditing.h"

#include "main/project/ProjectPaths.h"

namespace zr90 {

namespace fs = std::filesystem;

namespace {

// The configured set-up directory is used only if it exists; otherwise the start directory is
// used.
fs::path setupDirectory(const MojOptions& options, const fs::path& startDir) {
    fs::path dir = directoryIn(startDir, options.getSetupDir());
    return isExistingDirectory(dir) ? dir : startDir;
}

std::optional<ProjectMessage> write(const fs::path& file, const std::vector<ChannelRow>& rows) {
    // A chosen path ending in a separator has no file name; this is reported before any file is
    // touched.
    if (file.filename().empty())
        return ProjectMessage{"No set-up file name given.", "Error"};
    FileStatus status = writeSetupFile(file, rows);
    if (!status)
        return fileWriteFailed(status);
    return std::nullopt;
}

} // namespace

// On a read failure the rows stay empty and `channelCountPosition` stays 0. Eight lines give a
// position of 9.
SetupLoad loadSetup(const fs::path& file) {
    SetupLoad load;
    SetupFileRead read = readSetupFile(file);
    if (!read.status) {
        load.message = fileReadFailed(read.status);
        return load;
    }
    load.rows = std::move(read.lines);
    load.channelCountPosition = static_cast<int>(load.rows.size()) + 1;
    return load;
}

ProjectFileDialog openSetupDialog(const MojOptions& options, const fs::path& startDir) {
    // Only the name part of the stored set-up file name is proposed, and this dialog sets no
    // default suffix.
    return {"", setupDirectory(options, startDir).string(), fileNameOf(options.getSetupFileName()),
            std::string(kSetupFilter), ""};
}

SetupLoad openSetup(const std::string& chosen, MojOptions& options) {
    // The directory option changes before loading, so it changes even when the load fails.
    options.setSetupDir(directoryTextOf(chosen));
    return loadSetup(chosen);
}

std::optional<ProjectMessage> saveSetup(const std::vector<ChannelRow>& rows,
                                        const MojOptions& options, const fs::path& startDir) {
    const std::string name = options.getSetupFileName();
    if (name.empty())
        return ProjectMessage{"No set-up file name given.", "Error"};
    // Saving goes to the systems directory, not to the set-up directory used by the dialogs.
    return write(fs::path(systemsDirectory(options, startDir)) / name, rows);
}

ProjectFileDialog saveSetupAsDialog(const MojOptions& options, const fs::path& startDir) {
    const fs::path dir = setupDirectory(options, startDir);
    const std::string name = options.getSetupFileName();
    // The stored name is proposed only when that file already exists in the dialog's directory;
    // otherwise the name field is empty.
    const bool exists = !name.empty() && isExistingFile(dir / name);
    return {"", dir.string(), exists ? name : std::string(), std::string(kSetupFilter),
            std::string(kSetupSuffix)};
}

std::optional<ProjectMessage>
saveSetupAs(const std::string& chosen, const std::vector<ChannelRow>& rows, MojOptions& options) {
    // Both options are updated before writing, so they name the chosen file even when the write
    // fails.
    options.setSetupDir(directoryTextOf(chosen));
    options.setSetupFileName(fileNameOf(chosen));
    return write(chosen, rows);
}

} // namespace zr90
