// A system description appended to a project from the systems folder, then the project used
// with it and the system removed again.

#include "ProjectSetup.h"

using namespace zr90;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzScratch::instance().write("probe.sys", data, size);
    fuzz::ProjectSetup setup;
    setup.project.tree = ProjectTree::fromLines(
        {"Zeta1 USB 133:6", "\t<M_S 500>", "\t1 acc", "------------------------------------------"});
    setup.project.requestAddSystem();
    if (!setup.project.addSystemFromList("probe.sys"))
        return 0;
    setup.walk();
    for (std::size_t i = 0; i < setup.project.tree.size(); ++i)
        if (isSystemHeader(setup.project.tree.text(i))) {
            setup.project.tree.removeSystem(setup.project.tree.text(i));
            break;
        }
    setup.project.tree.toLines();
    return 0;
}
