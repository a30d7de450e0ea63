#pragma once
// The measurement a stream harness feeds: the first input bytes choose how the acquisition
// process is set up (frame width, master or slave, table and ring size, a finite or endless
// measurement), the way the main program could have set it up.

#include "FuzzScratch.h"

#include "acquisition/MeasurementCycle.h"
#include "core/FixedText.h"
#include "core/SharedSettings.h"
#include "core/Tabela.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace zr90::fuzz {

inline constexpr std::size_t kCycleSetupBytes = 4;

struct CycleSetup {
    std::unique_ptr<SharedSettings> settings = std::make_unique<SharedSettings>();
    std::vector<Tabela> table;
    int firstChannel = 0;
    int channels = 1;
    int ringSize = 2;

    // `setup` holds kCycleSetupBytes bytes.
    explicit CycleSetup(const std::uint8_t* setup) {
        resetSharedSettings(*settings);
        channels = setup[0] % 34; // one past 32: a frame wider than the table
        firstChannel = (setup[1] & 0x80) ? (setup[1] & 0x1F) : 0;
        const int tabSize = 1 + setup[2] % 80;
        ringSize = std::max(2, static_cast<int>(setup[3] % 40));
        settings->iloscKanalow = channels;
        settings->tabSize = tabSize;
        settings->ringSize = ringSize;
        settings->iloscPomiarow = (setup[3] & 0x80) ? 1 + (setup[1] & 0x0F) : 0;
        settings->writeIndex = setup[2]; // a slave's start position, in range or not
        settings->deltaT = 1.0 / 86400.0 / 500.0;
        settings->measureOn = 1;
        settings->saveRecords = setup[1] & 0x40 ? 0 : 1;
        for (int k = 0; k < 32; ++k) {
            settings->calibA[k] = 0.0f;
            settings->calibB[k] = 1.0f / 32767.0f;
            settings->calibC[k] = -1.0f;
        }
        // The master appends to its recording: start each input with none.
        const auto recording = FuzzScratch::instance().dir() / "rec.buf";
        std::filesystem::remove(recording);
        setFixedText(settings->fileName, recording.string());
        table.assign(static_cast<std::size_t>(tabSize), Tabela{});
    }

    // What the other processes rely on after a measurement: the master's write index, once it
    // published one after a read, names a record of the table.
    void check(const MeasurementCycle& cycle, bool anyRead) const {
        const int tabSize = settings->tabSize;
        if (cycle.writePosition() < 0 || cycle.writePosition() >= tabSize)
            std::abort();
        if (cycle.isMaster() && anyRead &&
            (settings->writeIndex < 0 || settings->writeIndex >= tabSize))
            std::abort();
    }
};

} // namespace zr90::fuzz
