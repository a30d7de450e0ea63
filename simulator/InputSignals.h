#pragma once
// The signals at the device's 64 physical inputs. An input nobody chose carries a slow sine of its
// own (0.1 Hz times the input number, amplitude 0.5, an offset by its place in the module), so
// every channel of a demo moves and no two look alike.

#include "simulator/SetupRecordParser.h"
#include "simulator/SignalSource.h"

#include <array>
#include <cstdint>

namespace zr90 {

class InputSignals {
  public:
    InputSignals();

    static SignalSource defaultFor(int input);

    // input 1..64; false (and nothing changed) for any other number.
    bool set(int input, const SignalSource& source);
    const SignalSource& at(int input) const;

    // Raw sample k of an input (1..64) sampled at sampleRate per second.
    std::uint16_t raw(int input, std::uint64_t sample, double sampleRate) const {
        return at(input).raw(sample, sampleRate);
    }

  private:
    std::array<SignalSource, kDeviceInputs> sources_;
};

} // namespace zr90
