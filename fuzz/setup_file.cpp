// A system's set-up file: its channel lines, read directly, by the channel numbering and by a
// click on the system in the project.

#include "ProjectSetup.h"

#include "main/project/SetupFile.h"

using namespace zr90;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::FuzzScratch::instance().write("Zeta1.cs", data, size);
    const SetupFileRead read = readSetupFile(file);
    for (const SetupLine& line : read.lines)
        parseSetupLine(formatSetupLine(line));

    fuzz::ProjectSetup setup;
    setup.project.tree = ProjectTree::fromLines({"Zeta1 USB 133:6", "\t<M_S 500>"});
    setup.walk();
    return 0;
}
