/*
 * Derives a running copy's program name, configuration file name and window caption from argv[0]
 * alone.
 */
#include "presenter/CopyIdentity.h"

namespace zr90 {

std::string presenterProgramName(std::string_view argv0) {
    // Only '/' separates directories here. Example: "/opt/x/TarsilVizor2" gives "TarsilVizor2",
    // while a trailing slash leaves an empty name.
    std::size_t slash = argv0.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? argv0 : argv0.substr(slash + 1);
    return name.empty() ? std::string(kPresenterApplicationTitle) : std::string(name);
}

std::string presenterConfigurationFileName(std::string_view argv0) {
    std::string name = presenterProgramName(argv0);
    // The size check keeps a name that is exactly ".exe", giving ".exe.bupas".
    if (name.size() > 4 && name.ends_with(".exe"))
        name.resize(name.size() - 4);
    return name + ".bupas";
}

std::string presenterWindowCaption(std::string_view argv0) {
    return std::string(kPresenterDesignCaption) + " - " + presenterProgramName(argv0);
}

} // namespace zr90
