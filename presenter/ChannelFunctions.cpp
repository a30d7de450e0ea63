#include "presenter/ChannelFunctions.h"

#include "presenter/ChannelFunction.h"

#include <algorithm>
#include <cmath>

namespace zr90 {

namespace {

bool readsInput(int input) { return input >= 1 && input <= kChannelsPerRecord; }

// Visits `count` records backwards from the newest one, from record 0 on at the last record
// again, in the order the values are summed.
template <typename Visit>
void walkWindow(const MeasurementCopies& copies, int count, Visit visit) {
    std::span<const Tabela> table = copies.table();
    const int n = static_cast<int>(table.size());
    if (n <= 0)
        return;
    int from = copies.newestIndex();
    int remaining = count;
    while (remaining > 0) {
        // With n = 10, newest index 3 and count 6, the first run visits 3, 2, 1, 0, then from = 9
        // visits 9 and 8. A count of 25 visits 4, then 10, 10 and 1 records, passing some records
        // twice.
        int run = std::min(remaining, from + 1);
        const Tabela* r = table.data() + from;
        for (int k = 0; k < run; ++k, --r)
            visit(*r);
        remaining -= run;
        from = n - 1;
    }
}

} // namespace

int dataWindowLength(int bufferLength, int recordCount) {
    // A buffer of 0 or less gives recordCount, and 70000 gives 60000.
    return bufferLength > 0 ? std::min(bufferLength, kMaxBufferLength) : recordCount;
}

double windowMean(const MeasurementCopies& copies, int input, int bufferLength) {
    const int n = copies.recordCount();
    if (n <= 0 || !readsInput(input))
        return 0.0;
    const int length = dataWindowLength(bufferLength, n);
    const int index = input - 1;
    double sum = 0.0;
    walkWindow(copies, length, [&](const Tabela& r) { sum += r.values[index]; });
    // The divisor is the window length, not the record count, so records a long window visits
    // twice are weighted twice.
    return sum / length;
}

double windowRms(const MeasurementCopies& copies, int input, int bufferLength) {
    const int n = copies.recordCount();
    if (n <= 0 || !readsInput(input))
        return 0.0;
    const int length = dataWindowLength(bufferLength, n);
    const int index = input - 1;
    // A first pass over the same window gives the mean, and a second pass sums the squared
    // deviations from it.
    const double mean = windowMean(copies, input, bufferLength);
    double sum = 0.0;
    walkWindow(copies, length, [&](const Tabela& r) {
        double d = r.values[index] - mean;
        sum += d * d;
    });
    // The zero check returns exactly 0 for a constant signal without calling sqrt.
    return sum == 0.0 ? 0.0 : std::sqrt(sum / length);
}

double ChannelFunctions::computeChannel(int ch, const MojPresenterOptions& o,
                                        const MeasurementCopies& copies,
                                        const ChannelValues& values) {
    const double previous = channelValueOf(values, ch);
    auto slot = MojPresenterOptions::channelSlot(ch);
    if (!slot || !copies.hasTable())
        return previous;
    const std::size_t s = *slot;
    const int input = o.inputNumber[s];
    // A negative buffer length counts as 0 here, so it selects the whole table.
    const int bufferLength = std::max(o.bufferLength[s], 0);
    const bool wholeTable = bufferLength == 0;
    auto operand = [&](const std::int32_t (&array)[kPresenterChannels]) {
        // The operand array holds channel numbers; slot s's entry names the channel whose value
        // from `values` is used.
        return channelValueOf(values, array[s]);
    };

    if (!isChannelFunction(o.functionIndex[s]))
        return previous;
    switch (static_cast<ChannelFunction>(o.functionIndex[s])) {
    case ChannelFunction::Mean:
        return windowMean(copies, input, bufferLength);
    case ChannelFunction::Sum2:
        return wholeTable ? operand(o.operand1) + operand(o.operand2) : previous;
    case ChannelFunction::Diff:
        return wholeTable ? operand(o.operand1) - operand(o.operand2) : previous;
    case ChannelFunction::Rms:
        return windowRms(copies, input, bufferLength);
    case ChannelFunction::P:
        if (!wholeTable)
            return previous;
        // Analyses the whole table from the oldest record; the S to cos φ cases reuse this result.
        power_.analyse(copies.table(), copies.oldestIndex(), copies.settings(), input);
        return power_.P;
    case ChannelFunction::S:
        return power_.S;
    case ChannelFunction::Q:
        return power_.Q;
    case ChannelFunction::U:
        return power_.U;
    case ChannelFunction::I:
        return power_.I;
    case ChannelFunction::CosPhi:
        return power_.cosPhiShown();
    case ChannelFunction::Sum3:
        return wholeTable ? operand(o.operand1) + operand(o.operand2) + operand(o.operand3)
                          : previous;
    case ChannelFunction::Zx770: {
        const SharedSettings& st = copies.settings();
        // At most 64 meter values are read; an input above the meter count returns 0.
        int count = std::min(st.meterCount, 64);
        return input >= 1 && input <= count ? st.meterValues[input - 1] : 0.0;
    }
    }
    // Every valid index returns inside the switch, so this line is not reached.
    return previous;
}

} // namespace zr90
