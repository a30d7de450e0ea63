/*
 * Describes the file dialogs used to pick the sensors and systems folders, and stores the folder
 * of the picked file back into the options. Both dialogs share one builder with the sensor mask
 * and filter, and they start in the stored folder when it still exists.
 */
#include "main/project/DirectoryChoosers.h"

#include "main/project/ProjectPaths.h"

namespace zr90 {

namespace fs = std::filesystem;

namespace {

ProjectFileDialog chooser(const std::string& stored, const fs::path& startDir) {
    // The stored text is resolved against `startDir`. An empty entry or a missing folder falls
    // back to `startDir`.
    fs::path dir = directoryIn(startDir, stored);
    if (stored.empty() || !isExistingDirectory(dir))
        dir = startDir;
    return {"", dir.string(), std::string(kSensorMask), std::string(kSensorFilter), ""};
}

} // namespace

ProjectFileDialog sensorsDirDialog(const MojOptions& options, const fs::path& startDir) {
    return chooser(options.getSensorsDir(), startDir);
}

void chooseSensorsDir(const std::string& chosen, MojOptions& options) {
    options.setSensorsDir(directoryTextOf(chosen));
}

ProjectFileDialog systemsDirDialog(const MojOptions& options, const fs::path& startDir) {
    return chooser(options.getSystemsDir(), startDir);
}

void chooseSystemsDir(const std::string& chosen, MojOptions& options) {
    options.setSystemsDir(directoryTextOf(chosen));
    // A name that does not exist changes only `systemsDir`, and `lastSystemFile` keeps its old
    // value.
    if (isExistingFile(chosen))
        options.setLastSystemFile(fileNameOf(chosen));
}

} // namespace zr90
