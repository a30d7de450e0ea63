// A second process for the shared-block tests.
//   shm_peer open-write INDEX VALUE  attach to both blocks, publish writeIndex INDEX and write
//                                    VALUE into channel 0 of that record, then end
//   shm_peer create-hold             create both blocks, mark them, say "ready" and wait to be
//                                    killed (ends by itself after 30 s)
#include "core/SharedAccess.h"
#include "core/SharedBlocks.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace zr90;

namespace {

int fail(const std::vector<std::string>& messages) {
    for (const auto& m : messages)
        std::fprintf(stderr, "%s\n", m.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "open-write" && argc == 4) {
        auto settings = openSettingsBlock();
        if (!settings.ok())
            return fail(settings.messages);
        auto table = openDataTable(SharedBlock::Access::ReadWrite);
        if (!table.ok())
            return fail(table.messages);
        const int index = std::atoi(argv[2]);
        if (index < 0 || index >= table.block->recordCount())
            return 3;
        table.block->records()[index].values[0] = static_cast<float>(std::atof(argv[3]));
        sharedStore(settings.block->settings().writeIndex, index);
        return 0;
    }
    if (mode == "create-hold") {
        auto settings = createSettingsBlock();
        if (!settings.ok())
            return fail(settings.messages);
        auto table = createDataTable(50);
        if (!table.ok())
            return fail(table.messages);
        settings.block->settings().tabSize = 50;
        settings.block->settings().lastFirstChannel = 4242;
        table.block->records()[1].time = 9.5;
        std::printf("ready\n");
        std::fflush(stdout);
        for (int i = 0; i < 300; ++i)
            ::usleep(100 * 1000);
        return 0;
    }
    std::fprintf(stderr, "usage: shm_peer open-write INDEX VALUE | create-hold\n");
    return 1;
}
