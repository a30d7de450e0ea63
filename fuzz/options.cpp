// The main program's options file: the record as loaded (a shorter file fills its front) and
// everything the main window and the options window make of it.

#include "FuzzScratch.h"

#include "main/project/MojOptions.h"
#include "main/project/OptionsView.h"
#include "main/project/OptionsWindowView.h"

#include <memory>

using namespace zr90;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzScratch& scratch = fuzz::FuzzScratch::instance();
    const std::filesystem::path file = scratch.write("VastelMP.bupas", data, size);
    auto options = std::make_unique<MojOptions>();
    options->load(file);
    viewOfOptions(*options, scratch.dir());
    openOptionsWindow(*options);
    for (int copy = 0; copy < 4; ++copy)
        options->getPresenterNote(copy);
    return 0;
}
