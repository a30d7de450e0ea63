#pragma once
// Device units: with the default calibration the decoder maps raw 0..65535 onto -1.0..+1.00003
// (value = raw / 32767 - 1). A simulated input produces a value in those units and the device
// converts it the other way, saturating like an A/D converter at its ends.

#include <cmath>
#include <cstdint>

namespace zr90 {

constexpr double kRawPerUnit = 32767.0;

inline std::uint16_t rawFromValue(double value) {
    const double raw = std::round((value + 1.0) * kRawPerUnit);
    if (!(raw > 0.0)) // also NaN
        return 0;
    if (raw >= 65535.0)
        return 65535;
    return static_cast<std::uint16_t>(raw);
}

inline double valueFromRaw(std::uint16_t raw) {
    return raw / kRawPerUnit - 1.0;
}

} // namespace zr90
