#pragma once
// What the project, sensor and system logic hands to the main window: messages to show (in the
// order given), questions to put to the user and file dialogs to open. The logic never shows
// anything itself; the window turns these records into its prompts, tests answer them directly.

#include "core/TextFile1250.h"

#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

// Caption of the plain message boxes that carry only the program's title, and of the standard
// conversion error box ("'abc' is not a valid floating point value").
inline constexpr std::string_view kVastelCaption = "VastelMP";

struct ProjectMessage {
    std::string text;
    std::string caption;
    friend bool operator==(const ProjectMessage&, const ProjectMessage&) = default;
};

// A file that could not be read or written ("<file>: <reason>").
inline ProjectMessage fileReadFailed(const FileStatus& status) {
    return {"Cannot read " + status.error, "Error"};
}
inline ProjectMessage fileWriteFailed(const FileStatus& status) {
    return {"Cannot write " + status.error, "Error"};
}

enum class ProjectButtons { OkCancel, YesNo, YesNoCancel };
enum class ProjectAnswer { Ok, Cancel, Yes, No };

struct ProjectQuestion {
    std::string text;
    std::string caption;
    ProjectButtons buttons = ProjectButtons::OkCancel;
    friend bool operator==(const ProjectQuestion&, const ProjectQuestion&) = default;
};

struct ProjectFileDialog {
    std::string title;
    std::string directory;     // where the dialog starts; empty: wherever it likes
    std::string fileName;      // proposed name
    std::string filter;        // "*.prjs project files|*.prjs|All file *.*|*.*": text|pattern pairs
    std::string defaultSuffix; // without the dot
    friend bool operator==(const ProjectFileDialog&, const ProjectFileDialog&) = default;
};

// The window's side of an operation that has to ask the user on its way (several questions, or a
// question followed by a file dialog). The window answers through its prompts.
class ProjectDialogs {
public:
    virtual ~ProjectDialogs() = default;
    virtual ProjectAnswer ask(const ProjectQuestion& question) = 0;
    // The chosen file with its directory; nullopt when cancelled.
    virtual std::optional<std::string> saveFile(const ProjectFileDialog& dialog) = 0;
    virtual std::optional<std::string> openFile(const ProjectFileDialog& dialog) = 0;
};

} // namespace zr90
