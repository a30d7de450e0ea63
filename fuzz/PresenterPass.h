#pragma once
// One monitoring pass of the presenter over a small live data table, so that a loaded record's
// channel functions, inputs and buffer lengths are all used the way the measurement timer uses
// them.

#include "FuzzScratch.h"

#include "core/SharedSettings.h"
#include "core/Tabela.h"
#include "presenter/MojPresenterOptions.h"
#include "presenter/MonitoringLoop.h"

#include <memory>
#include <vector>

namespace zr90::fuzz {

// The passes write their .dan file into the scratch directory: the record's save directory is
// cleared first, since an input could name any directory of the machine.
inline void monitoringPasses(MojPresenterOptions& options, MonitoringLoop& loop) {
    options.setSaveDir("");
    auto settings = std::make_unique<SharedSettings>();
    resetSharedSettings(*settings);
    settings->tabSize = 64;
    settings->writeIndex = 17;
    settings->deltaT = 1.0 / 86400.0 / 500.0;
    std::vector<Tabela> table(64);
    for (std::size_t r = 0; r < table.size(); ++r) {
        table[r].time = static_cast<double>(r) * settings->deltaT;
        for (int k = 0; k < 32; ++k)
            table[r].values[k] = static_cast<float>((r * 7 + k) % 13) - 6.0f;
    }
    LiveBlocks live{settings.get(), std::span<const Tabela>(table)};
    PassSettings pass;
    pass.now = 46000.5;
    pass.signature = "fuzz";
    pass.fileName = "pass.dan";
    pass.saveEveryText = "1";
    pass.lineLimitText = "3";
    pass.chartCoefficientText = "1";
    pass.startDir = FuzzScratch::instance().dir();
    for (int i = 0; i < 3; ++i)
        loop.measure(live, options, pass);
}

} // namespace zr90::fuzz
