#pragma once
// What the presenter's main window gets from outside: the name it was started under, where it
// was started, how it asks the user, starts other programs and chooses a printer, how the
// application ends and what time it is. The program passes the real ones; tests pass a
// temporary folder, scripted prompts, a recording launcher, a PDF printer and a clock of their
// own.

#include "core/ProcessLauncher.h"
#include "gui/Prompts.h"

#include <filesystem>
#include <functional>
#include <string>

class QPrinter;

namespace zr90 {

struct PresenterContext {
    std::string argv0;              // names the copy: caption and configuration file
    std::filesystem::path startDir; // the working directory at launch
    Prompts* prompts = nullptr;
    std::function<void()> quit;    // ends the application
    std::function<double()> clock; // local time in days; the wall clock when empty
    // Starts the spreadsheet program and the file manager; the window's own posix_spawn
    // launcher when null.
    ProcessLauncher* launcher = nullptr;
    // Where those programs are looked for (":"-separated); the PATH of the process when empty.
    std::string searchPath;
    // Sets up the printer for "Print chart"; false when the user cancels. The print dialog
    // when empty.
    std::function<bool(QPrinter&)> choosePrinter;
};

} // namespace zr90
