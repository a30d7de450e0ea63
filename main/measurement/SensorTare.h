#pragma once
// The offsets the taring window writes into sensor files. Taring makes a channel read zero at the
// present load: with the offset zeroed first, the mean m of the channel is the calibrated reading
// without offset, so the new offset "S_C" is -m, and the range ends "MIN" and "MAX" are the
// readings at the ends of the raw range (x = 0 and x = 2) with that offset. Every change carries
// its time stamp "TareTime".
//
// Rows whose sensor file does not exist are passed over: they were reported when the window
// opened, and a write would only fail.

#include "main/project/ProjectMessage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

// A value as taring writes it: "#0.000" below 99, "#0.00" from 99 on.
std::string tareNumberText(double value);

struct TareValues {
    std::string offset;  // "S_C" = -m
    std::string minimum; // "MIN" = -m
    std::string maximum; // "MAX" = 2 * S_B - m
};
TareValues tareValues(double mean, double slope);

struct SensorKeyValue {
    std::string key;
    std::string value;
    friend bool operator==(const SensorKeyValue&, const SensorKeyValue&) = default;
};

// The tare of one sensor from its channel's mean, read but not yet written: the keys in the
// order they are written, and the new offset as the acquisition will read it back. An "S_B"
// that is not a number is reported with the standard conversion error and leaves "MAX" out.
// No writes (and no offset) for a sensor whose file does not exist.
struct PlannedTare {
    std::vector<SensorKeyValue> writes;
    std::optional<double> offset;
    std::vector<ProjectMessage> messages;
};
PlannedTare planTare(std::string_view sensorRef, double mean, std::string_view stamp,
                     const std::filesystem::path& sensorsDir);

// Writes the tare of one sensor from its channel's mean (planTare, then its writes).
std::vector<ProjectMessage> writeTare(std::string_view sensorRef, double mean,
                                      std::string_view stamp,
                                      const std::filesystem::path& sensorsDir);

// "Set zero": the offset becomes "0.0".
void writeZeroOffset(std::string_view sensorRef, std::string_view stamp,
                     const std::filesystem::path& sensorsDir);

// "Set default": the offset becomes the sensor's stored "Tare" value. A sensor without one, or
// whose "Tare" reads as no number (a "TareTime" line placed first answers for "Tare"), keeps its
// offset: anything else would leave the channel without calibration. False then.
bool writeDefaultOffset(std::string_view sensorRef, std::string_view stamp,
                        const std::filesystem::path& sensorsDir);

} // namespace zr90
