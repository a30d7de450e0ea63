#pragma once
// What the presenter's main window gets from outside: the name it was started under, where it
// was started, how it asks the user, how the application ends and what time it is. The program
// passes the real ones; tests pass a temporary folder, scripted prompts and a clock of their
// own.

#include "gui/Prompts.h"

#include <filesystem>
#include <functional>
#include <string>

namespace zr90 {

struct PresenterContext {
    std::string argv0;              // names the copy: caption and configuration file
    std::filesystem::path startDir; // the working directory at launch
    Prompts* prompts = nullptr;
    std::function<void()> quit;    // ends the application
    std::function<double()> clock; // local time in days; the wall clock when empty
};

} // namespace zr90
