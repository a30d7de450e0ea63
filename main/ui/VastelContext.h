#pragma once
// What VastelMP's windows get from outside: where the programs are, where the program was
// started, how they ask the user and start processes, and how the application ends. The
// program passes the real ones; tests pass temporary folders, scripted prompts and a recording
// launcher.

#include "core/ProcessLauncher.h"
#include "gui/Prompts.h"
#include "main/project/PresenterCopies.h"

#include <filesystem>
#include <functional>
#include <string>

namespace zr90 {

inline constexpr const char* kApplicationTitle = "VastelMP";

struct VastelContext {
    std::filesystem::path programDir; // VastelMP's own folder: Sondex and the presenters
    std::filesystem::path startDir;   // the working directory at launch: every file
    // Where presenter copies go when the user cannot write programDir (the program sets both).
    std::filesystem::path presenterCopiesDir;
    bool programDirWritable = true;
    std::filesystem::path applicationsDir; // desktop entries of the copies in presenterCopiesDir
    std::string executableName;       // names the options file and the caption
    Prompts* prompts = nullptr;
    ProcessLauncher* launcher = nullptr;
    std::function<void()> quit; // ends the application

    PresenterCopies presenterCopies() const {
        return PresenterCopies(programDir, presenterCopiesDir, programDirWritable, applicationsDir);
    }
};

} // namespace zr90
