/*
 * Prepares the start folders and filters of the configuration dialogs, and saves or opens
 * MojPresenterOptions files. Saving stores the chosen directory only when it fits its field.
 * Opening turns a file that cannot be opened into a message and applies nothing. Otherwise it
 * reports the byte count and hands the loaded record to applyConfiguration together with the loop.
 */
#include "presenter/PresenterConfigFile.h"

#include "core/RawRecordFile.h"

#include <system_error>

namespace zr90 {

DialogStart saveConfigDialog(const MojPresenterOptions& o, const std::filesystem::path& startDir) {
    return {storedDirectory(o.getConfigDir(), startDir), kConfigExtension, kConfigFileFilter, {}};
}

DialogStart openConfigDialog(const MojPresenterOptions& o, const std::filesystem::path& startDir) {
    std::filesystem::path dir = storedDirectory(o.getConfigDir(), startDir);
    std::error_code ec;
    // A stored directory that is missing, or whose check fails (ec absorbs the error), falls back
    // to startDir.
    if (!std::filesystem::is_directory(dir, ec))
        dir = startDir;
    return {dir, kConfigOpenFileName, kConfigFileFilter, {}};
}

std::filesystem::path configFileName(const std::filesystem::path& chosen) {
    std::filesystem::path file = chosen;
    // The extension is appended to the chosen name, not put in place of one it already has.
    file += kConfigExtension;
    return file;
}

ConfigSaveResult saveConfigurationAs(MojPresenterOptions& o, const std::filesystem::path& chosen) {
    ConfigSaveResult result;
    // A directory too long for its field would be cut into another directory's name: the
    // previous one is kept instead.
    std::string dir = chosen.parent_path().string();
    if (dir.size() < sizeof o.paths[4])
        o.setConfigDir(dir);
    result.file = configFileName(chosen);
    SaveResult saved = o.save(result.file);
    // The message uses the text and caption that save returned.
    if (!saved)
        result.failure = PresenterMessage{std::string(saved.text), std::string(saved.caption)};
    return result;
}

ConfigOpenResult openConfiguration(MojPresenterOptions& o, MonitoringLoop& loop,
                                   const std::filesystem::path& chosen,
                                   const std::filesystem::path& startDir) {
    ConfigOpenResult result;
    RawLoadResult loaded = o.load(chosen);
    // A file shorter than the record still counts as opened; only bytesRead shows how much of it
    // was read.
    if (!loaded.opened) {
        result.failure = PresenterMessage{std::string(kPresenterOpenErrorText),
                                          std::string(kPresenterSaveErrorCaption)};
        return result;
    }
    result.bytesRead = loaded.bytesRead;
    result.view = applyConfiguration(o, loop, startDir);
    return result;
}

} // namespace zr90
