// A project file: the tree of system descriptions, its systems and their channel numbering.

#include "ProjectSetup.h"

using namespace zr90;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file =
        fuzz::FuzzScratch::instance().write("probe.prjs", data, size);
    fuzz::ProjectSetup setup;
    if (setup.project.tree.load(file))
        setup.walk();
    return 0;
}
