#pragma once
// The calibration load behind "ustawParKalibracyjne": before a measurement, the coefficients of
// the sensor of every channel row go into the settings block (B, C, A of project channel p at
// index p - 1) and its decimal places into the options' `channelDecimals[p]`; every sensor's use
// counter goes up by one. Project channels beyond the 32 of a record are left out, and the load
// says so once.

#include "core/SharedSettings.h"
#include "main/project/ProjectMessage.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace zr90 {

inline constexpr std::string_view kSensorMissingText = "Cell empty or sensor not found !";
inline constexpr std::string_view kCoefficientMissingText = "Cell empty or not valid value...";
inline constexpr int kCalibratedChannels = 32;

struct UseCounter {
    std::string sensorRef;
    std::string value;    // the new count as written
    bool written = false; // false: the sensor file could not be rewritten
    friend bool operator==(const UseCounter&, const UseCounter&) = default;
};

struct CalibrationLoadResult {
    std::vector<ProjectMessage> messages; // in the order they are to be shown
    std::vector<UseCounter> useCounters;  // one per sensor whose "UseNo" was read
    // Lines for the calibration log (`Memo6`): one per calibrated channel, then an empty line.
    std::vector<std::string> logLines;
};

// `sensorCells` are the sensor cells of channel rows 1, 2, ... (row i is project channel
// `channelOffset` + i); sensor files are read and rewritten in `sensorsDir`. A value that is not
// a number is reported with the standard conversion error and treated as missing.
CalibrationLoadResult loadCalibration(const std::vector<std::string>& sensorCells,
                                      int channelOffset, const std::filesystem::path& sensorsDir,
                                      SharedSettings& settings,
                                      std::span<std::int32_t, 33> channelDecimals);

// The log line of one channel: "Sensors  S_C= <C>  S_B= <B>  S_A= <A>", each value in its
// shortest decimal form.
std::string calibrationLogLine(float c, float b, float a);

// The warning for project channels first..last beyond the 32 calibrated channels.
ProjectMessage channelsBeyondLimitMessage(int first, int last);

} // namespace zr90
