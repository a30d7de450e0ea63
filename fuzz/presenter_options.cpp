// The presenter's options file read when its window is created, the view of it, and monitoring
// passes with it.

#include "PresenterPass.h"

#include "presenter/ConfigurationView.h"
#include "presenter/PresenterStart.h"

using namespace zr90;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzScratch& scratch = fuzz::FuzzScratch::instance();
    const std::filesystem::path file = scratch.write("TarsilVizor.bupas", data, size);
    auto options = std::make_unique<MojPresenterOptions>();
    loadConfigurationAtStart(*options, file);
    MonitoringLoop loop;
    applyConfiguration(*options, loop, scratch.dir());
    storedGeometry(*options);
    storedPanelSizes(*options);
    for (int ch = 0; ch <= 65; ++ch) {
        options->getChannelLabel(ch);
        options->getChannelNote(ch);
    }
    fuzz::monitoringPasses(*options, loop);
    return 0;
}
