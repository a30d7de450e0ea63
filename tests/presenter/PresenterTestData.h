#pragma once
// Small data tables and channel set-ups for the presenter tests.

#include "core/SharedSettings.h"
#include "core/Tabela.h"
#include "presenter/ChannelFunction.h"
#include "presenter/MojPresenterOptions.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

namespace zr90::test {

// A settings block as the main program fills it, with the given write index and sample period.
inline SharedSettings settingsBlock(int tabSize, int writeIndex, double deltaT) {
    SharedSettings s;
    std::memset(&s, 0, sizeof s);
    resetSharedSettings(s);
    s.tabSize = tabSize;
    s.writeIndex = writeIndex;
    s.deltaT = deltaT;
    return s;
}

// A table whose record i holds `values[i]` on input `input` (1-based).
inline std::vector<Tabela> tableWithInput(int input, const std::vector<float>& values) {
    std::vector<Tabela> table(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        table[i].values[input - 1] = values[i];
    return table;
}

// 50 Hz voltage (amplitude 325 on `voltageInput`) and current (amplitude 10 on the next input)
// sampled at 2 kHz, the current `currentLagMs` behind the voltage. Sample i sits in record
// (oldest + i) % n and carries the time i × deltaT.
inline std::vector<Tabela> sampledSine(int n, int oldest, int voltageInput, double currentLagMs,
                                       double deltaT) {
    std::vector<Tabela> table(static_cast<std::size_t>(n));
    const double f = 1.0 / (deltaT * 86400.0);
    for (int i = 0; i < n; ++i) {
        Tabela& r = table[static_cast<std::size_t>((oldest + i) % n)];
        const double t = i / f;
        r.time = i * deltaT;
        const double w = 2 * std::numbers::pi * 50;
        r.values[voltageInput - 1] = static_cast<float>(325.0 * std::sin(w * t));
        r.values[voltageInput] = static_cast<float>(10.0 * std::sin(w * (t - currentLagMs / 1000)));
    }
    return table;
}

inline std::unique_ptr<MojPresenterOptions> freshOptions() {
    auto o = std::make_unique<MojPresenterOptions>();
    for (auto& factor : o->calibration)
        factor = 1;
    return o;
}

// Switches channel ch on with a function; input and buffer length as given.
inline void setChannel(MojPresenterOptions& o, int ch, ChannelFunction f, int input = 0,
                       int bufferLength = 0, int decimals = 1) {
    auto s = static_cast<std::size_t>(ch - 1);
    o.channelActive[s] = 1;
    o.functionIndex[s] = static_cast<int>(f);
    o.inputNumber[s] = input;
    o.bufferLength[s] = bufferLength;
    o.decimalPlaces[s] = decimals;
}

inline void setOperands(MojPresenterOptions& o, int ch, int first, int second, int third = 0) {
    auto s = static_cast<std::size_t>(ch - 1);
    o.operand1[s] = first;
    o.operand2[s] = second;
    o.operand3[s] = third;
}

} // namespace zr90::test
