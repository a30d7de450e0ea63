/*
 * Holds one signal source per device input, numbered 1..64 but stored 0-based. Each input starts
 * at its own default sine; set replaces one source, and at returns one source or throws for a
 * number out of range.
 */
#include "simulator/InputSignals.h"

#include <stdexcept>

namespace zr90 {

InputSignals::InputSignals() {
    for (int i = 1; i <= kDeviceInputs; ++i)
        sources_[static_cast<std::size_t>(i - 1)] = defaultFor(i);
}

SignalSource InputSignals::defaultFor(int input) {
    // place runs from -3.5 to 3.5 across each group of eight inputs, so input 1 and input 9 both
    // get place -3.5 and offset -0.175.
    const double place = static_cast<double>((input - 1) % 8) - 3.5;
    return SignalSource::sine(0.1 * input, 0.5, 0.05 * place);
}

bool InputSignals::set(int input, const SignalSource& source) {
    if (input < 1 || input > kDeviceInputs)
        return false;
    sources_[static_cast<std::size_t>(input - 1)] = source;
    return true;
}

const SignalSource& InputSignals::at(int input) const {
    if (input < 1 || input > kDeviceInputs)
        throw std::out_of_range("device input " + std::to_string(input) + " is not 1..64");
    return sources_[static_cast<std::size_t>(input - 1)];
}

} // namespace zr90
