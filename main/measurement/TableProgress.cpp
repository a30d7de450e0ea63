/*
 * Reads the newest record's time beside the write index and turns it into a sample count since a
 * restart.
 */
#include "main/measurement/TableProgress.h"

#include <cmath>

namespace zr90 {

TableMark tableMark(std::span<const Tabela> table, std::int32_t writeIndex) {
    const auto size = static_cast<std::int64_t>(table.size());
    if (size == 0 || writeIndex < 0 || writeIndex >= size)
        return {writeIndex, 0.0};
    // The newest record sits just before writeIndex, wrapping to the last slot when writeIndex is
    // 0.
    const std::int64_t newest = writeIndex == 0 ? size - 1 : writeIndex - 1;
    return {writeIndex, table[static_cast<std::size_t>(newest)].time};
}

long long samplesSince(const TableMark& restart, const TableMark& now, double deltaT) {
    if (now == restart || !(deltaT > 0.0) || !std::isfinite(now.newestTime) || now.newestTime < 0)
        return 0;
    // The time rounded to whole periods, plus one: 3.0 at deltaT 0.5 gives floor(6 + 0.5) + 1 = 7.
    const double samples = std::floor(now.newestTime / deltaT + 0.5) + 1.0;
    return samples > 9e18 ? 0 : static_cast<long long>(samples);
}

} // namespace zr90
