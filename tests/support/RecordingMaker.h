#pragma once
// A recording file made by a test: a header filled like the one VastelMP writes at START, then
// records whose times step by the sample period, and whatever flaw the test wants on top.

#include "core/FixedText.h"
#include "core/MojPliNaglowkowyPomiarow.h"
#include "core/Tabela.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace zr90::test {

struct RecordingShape {
    int channels = 3;
    int frequencyHz = 500;
    double startTimeDays = 46000.5 + 1234.0 / 86400000.0; // 9 December 2025, 12:00:01.234
    std::string note;          // code page 1250
    std::string systemsText;   // code page 1250
    std::int64_t records = 100;
    // Value of channel c in record r; a default sine per channel.
    std::function<float(std::int64_t r, int c)> value;
};

inline double periodDays(int frequencyHz) {
    return 1.0 / frequencyHz / 86400.0;
}

inline MojPliNaglowkowyPomiarow headerFor(const RecordingShape& s) {
    MojPliNaglowkowyPomiarow h;
    h.startTime = s.startTimeDays;
    h.iloscKanalow = s.channels;
    h.czestoscPomiarow = s.frequencyHz;
    h.dlugoscRekordu = kWrittenRecordLength;
    h.iloscPomiarow = -1;
    h.tabSize = 1000;
    h.deltaT = periodDays(s.frequencyHz);
    h.setNote(s.note);
    setFixedText(h.systemsText, s.systemsText);
    for (int k = 0; k < s.channels && k < 32; ++k) {
        h.calibB[k] = 1.0f;
        h.channelDecimals[k] = 3;
    }
    return h;
}

inline void writeRecording(const std::filesystem::path& path, const RecordingShape& s,
                           const MojPliNaglowkowyPomiarow& header) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    const double period = periodDays(s.frequencyHz);
    for (std::int64_t r = 0; r < s.records; ++r) {
        Tabela t;
        t.time = static_cast<double>(r) * period;
        for (int c = 0; c < 32; ++c)
            t.values[c] = s.value ? s.value(r, c)
                                  : static_cast<float>(std::sin(0.01 * static_cast<double>(r) + c) * (c + 1));
        out.write(reinterpret_cast<const char*>(&t), sizeof t);
    }
}

inline void writeRecording(const std::filesystem::path& path, const RecordingShape& s) {
    writeRecording(path, s, headerFor(s));
}

} // namespace zr90::test
