#include "main/project/PresenterCopyEntry.h"

#include "main/project/UserDataHome.h"


namespace zr90 {

namespace fs = std::filesystem;

fs::path userApplicationsDir() {
    const fs::path data = userDataHome();
    return data.empty() ? data : data / "applications";
}

std::string presenterCopyEntryName(int copy) {
    return "com.kova.TarsilVizor" + std::to_string(copy) + ".desktop";
}

std::string desktopExecArgument(const std::string& path) {
    // Inside double quotes '"', '`', '$' and '\' take a backslash; the entry's string escapes
    // then double every backslash; '%' starts a field code and is written "%%".
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\";
        if (c == '\\')
            quoted += "\\\\\\";
        if (c == '%')
            quoted += '%';
        quoted += c == '\\' ? '\\' : c;
    }
    return quoted + "\"";
}

std::string presenterCopyEntry(int copy, const fs::path& program) {
    if (program.string().find_first_of("\r\n") != std::string::npos)
        return {}; // a line break cannot be written into an entry
    const std::string name = "TarsilVizor" + std::to_string(copy);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + name + "\n"
           "GenericName=Measurement Presenter\n"
           "Comment=A copy of the presenter with a configuration of its own\n"
           "Exec=" + desktopExecArgument(program.string()) + "\n"
           "Icon=TarsilVizor\n"
           "Terminal=false\n"
           "Categories=Science;Engineering;Electronics;\n"
           "StartupWMClass=" + name + "\n";
}

} // namespace zr90
