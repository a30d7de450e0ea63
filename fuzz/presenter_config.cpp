// A configuration file opened with "Open config." in a running presenter, then used.

#include "PresenterPass.h"

#include "presenter/PresenterConfigFile.h"

using namespace zr90;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzScratch& scratch = fuzz::FuzzScratch::instance();
    const std::filesystem::path file = scratch.write("konfig.bupas", data, size);
    auto options = std::make_unique<MojPresenterOptions>();
    options->applyFirstStartDefaults();
    MonitoringLoop loop;
    const ConfigOpenResult opened = openConfiguration(*options, loop, file, scratch.dir());
    if (!opened.failure)
        fuzz::monitoringPasses(*options, loop);
    return 0;
}
