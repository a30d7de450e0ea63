/*
 * Loads each channel row's sensor coefficients into the settings block and its decimal places into
 * the options, and raises each sensor's use count in its file. It collects the messages to show
 * and the calibration log lines as it goes. Two lambdas read a sensor value, passing on any
 * message the read gave, and turn it into a number, reporting missing or non-numeric text. Rows
 * beyond the 32 calibrated channels are only tallied and reported once at the end.
 */
#include "main/project/CalibrationLoad.h"

#include "core/NumberFormat.h"
#include "main/project/MojSensors.h"
#include "main/project/Utf8Text.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace zr90 {

namespace {

std::string shortest(float value) {
    char buffer[64];
    // With no format, to_chars gives the shortest text that reads back as the same float; on
    // failure the value prints as empty.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

ProjectMessage errorBox(std::string_view text) {
    return {std::string(text), std::string(kSensorErrorCaption)};
}

ProjectMessage conversionError(std::string text) {
    return {std::move(text), std::string(kVastelCaption)};
}

} // namespace

std::string calibrationLogLine(float c, float b, float a) {
    return "Sensors  S_C= " + shortest(c) + "  S_B= " + shortest(b) + "  S_A= " + shortest(a);
}

ProjectMessage channelsBeyondLimitMessage(int first, int last) {
    std::string text =
        first == last
            ? "Project channel " + std::to_string(first) +
                  " is beyond the 32 channels a measurement holds: its sensor calibration was "
                  "not loaded."
            : "Project channels " + std::to_string(first) + " to " + std::to_string(last) +
                  " are beyond the 32 channels a measurement holds: their sensor calibration was "
                  "not loaded.";
    return {std::move(text), "Warning"};
}

CalibrationLoadResult loadCalibration(const std::vector<std::string>& sensorCells,
                                      int channelOffset, const std::filesystem::path& sensorsDir,
                                      SharedSettings& settings,
                                      std::span<std::int32_t, 33> channelDecimals) {
    CalibrationLoadResult result;
    std::optional<int> firstBeyond;
    int lastBeyond = 0;

    auto read = [&](std::string_view key, const std::string& ref) {
        SensorParam p = MojSensors::GetSensorParam(key, ref, sensorsDir);
        if (p.message)
            result.messages.push_back(*p.message);
        return p.value;
    };
    // A value that reads as a number; a missing one gives `missingText` (if any), one that is not
    // a number the conversion error.
    auto number = [&](std::string_view key, const std::string& ref,
                      std::string_view missingText) -> std::optional<double> {
        const std::string text = read(key, ref);
        if (text.empty()) {
            if (!missingText.empty())
                result.messages.push_back(errorBox(missingText));
            return std::nullopt;
        }
        auto value = parseDouble(text);
        if (!value)
            result.messages.push_back(conversionError(invalidFloatText(text)));
        return value;
    };

    for (std::size_t row = 1; row <= sensorCells.size(); ++row) {
        // With channelOffset -2, rows 1 and 2 (p -1 and 0) are skipped and row 3 loads channel 1
        // at index 0. With offset 30, row 3 becomes channel 33 and is only recorded as beyond.
        const int p = static_cast<int>(row) + channelOffset;
        if (p < 1)
            continue;
        if (p > kCalibratedChannels) {
            if (!firstBeyond)
                firstBeyond = p;
            lastBeyond = p;
            continue;
        }
        const std::size_t k = static_cast<std::size_t>(p - 1);
        const std::string ref(trimBlanks(sensorCells[row - 1]));

        // Steps that find a value missing skip the rest of the coefficients, never the use
        // counter and the log line.
        [&] {
            // The order is a chain: C is read only once B is a number, the decimals only after C,
            // and A only when the decimals parse. A gap leaves the later block entries as they
            // were.
            auto b = number("S_B", ref, kSensorMissingText);
            if (!b)
                return;
            settings.calibB[k] = static_cast<float>(*b);
            auto c = number("S_C", ref, kCoefficientMissingText);
            if (!c)
                return;
            settings.calibC[k] = static_cast<float>(*c);
            const std::string places = read("_P", ref);
            if (places.empty())
                return;
            auto decimals = parseInt(places);
            if (!decimals) {
                result.messages.push_back(conversionError(invalidIntegerText(places)));
                return;
            }
            // Decimals are indexed by the project channel p itself (1..32 in the 33-entry span),
            // not by p - 1 like the coefficients.
            channelDecimals[static_cast<std::size_t>(p)] = *decimals;
            if (auto a = number("S_A", ref, {}))
                settings.calibA[k] = static_cast<float>(*a);
        }();

        if (auto uses = number("UseNo", ref, {})) {
            // The old count is truncated before adding one: "4.7" gives 5, written as "5". A
            // missing or non-numeric "UseNo" writes nothing and adds no counter.
            const double next = std::trunc(*uses) + 1.0;
            char buffer[32];
            auto [end, ec] =
                std::to_chars(buffer, buffer + sizeof buffer, next, std::chars_format::fixed, 0);
            UseCounter counter{ref, std::string(buffer, ec == std::errc() ? end : buffer), false};
            SensorParamWrite w =
                MojSensors::SetSensorParam("UseNo", counter.value, ref, sensorsDir);
            if (w.message)
                result.messages.push_back(*w.message);
            counter.written = w.written;
            result.useCounters.push_back(std::move(counter));
        }

        // The line shows the block's values after the load, so coefficients skipped for this row
        // appear as they were before.
        result.logLines.push_back(
            calibrationLogLine(settings.calibC[k], settings.calibB[k], settings.calibA[k]));
    }

    // The closing empty line is added even when no row was calibrated.
    result.logLines.emplace_back();
    if (firstBeyond)
        result.messages.push_back(channelsBeyondLimitMessage(*firstBeyond, lastBeyond));
    return result;
}

} // namespace zr90
