/*
 * Loads the copy's configuration when its window is created; when the file cannot be opened, it
 * sets the first-start defaults and a status text.
 */
#include "presenter/PresenterStart.h"

namespace zr90 {

ConfigurationAtStart loadConfigurationAtStart(MojPresenterOptions& options,
                                              const std::filesystem::path& file) {
    ConfigurationAtStart result;
    if (options.load(file).opened) {
        result.fromFile = true;
        return result;
    }
    options.applyFirstStartDefaults();
    result.statusText = kDefaultsStatusText;
    return result;
}

} // namespace zr90
