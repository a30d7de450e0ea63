#pragma once
// Small recording files for the chart tests: a "P8" header and records whose contents tell
// where they came from. Record i has the time i milliseconds and channel k (1-based) the value
// i + 100000 * (k - 1), exact in a float for the sizes used here.

#include "core/MojPliNaglowkowyPomiarow.h"
#include "core/Tabela.h"

#include "support/ScratchDir.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace zr90::test {

inline float channelValue(std::int64_t record, int channel) {
    return static_cast<float>(record) + 100000.0f * static_cast<float>(channel - 1);
}

inline double recordTime(std::int64_t record) {
    return static_cast<double>(record) / 86400000.0;
}

inline Tabela chartRecord(std::int64_t i) {
    Tabela t;
    t.time = recordTime(i);
    for (int k = 1; k <= kChannelsPerRecord; ++k)
        t.values[k - 1] = channelValue(i, k);
    return t;
}

inline MojPliNaglowkowyPomiarow chartHeader(std::int32_t recordLength = 144,
                                            std::int32_t channels = 4) {
    MojPliNaglowkowyPomiarow h;
    h.iloscKanalow = channels;
    h.czestoscPomiarow = 200;
    h.dlugoscRekordu = recordLength;
    h.tabSize = 20000;
    return h;
}

// Records first .. first + count - 1, each cut or padded (with 0xEE) to `length` bytes.
inline Bytes chartRecordBytes(std::int64_t first, std::int64_t count, std::size_t length) {
    Bytes out;
    out.reserve(static_cast<std::size_t>(count) * length);
    for (std::int64_t i = first; i < first + count; ++i) {
        Tabela t = chartRecord(i);
        Bytes r = bytesOf(t);
        r.resize(length, 0xEE);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

// A recording of `records` records of `length` bytes with the header field `field`.
inline void writeChartRecording(const std::filesystem::path& path, std::int64_t records,
                                std::size_t length = 144, std::int32_t field = 144,
                                std::int32_t channels = 4) {
    Bytes bytes = bytesOf(chartHeader(field, channels));
    Bytes data = chartRecordBytes(0, records, length);
    bytes.insert(bytes.end(), data.begin(), data.end());
    writeBytes(path, bytes);
}

} // namespace zr90::test
